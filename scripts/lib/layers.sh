# The folders of src/ are layers: each may include only itself and the folders listed for it.
declare -A LAYER_USES=(
  [platform]=""
  [state]="platform"
  [diagram]="state platform"
  [orbit]="diagram state platform"
  [printout]="state platform"
  [interaction]="diagram printout state platform"
)

# Prints every include that reaches up or across a layer; fails if there is one.
check_layers() {
  local layer allowed file line target found=0
  for layer in "${!LAYER_USES[@]}"; do
    allowed=" $layer ${LAYER_USES[$layer]} "
    while IFS= read -r file; do
      while IFS= read -r line; do
        target=${line#*\"}
        target=${target%%/*}
        if [[ $line == *'"'*/*'"'* && $allowed != *" $target "* ]]; then
          echo "$file: $layer may not include $target: $line"
          found=1
        fi
      done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done < <(find "src/$layer" -type f \( -name '*.h' -o -name '*.cpp' \))
  done
  return "$found"
}
