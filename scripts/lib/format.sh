# Fails, listing what it would change, when a C++ file is not as .clang-format lays it out.
check_format() {
  git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}
