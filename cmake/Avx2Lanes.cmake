# The sweep's AVX2 lanes exist where the compiler's target is x86-64; there only
# their file is built for AVX2 (never FMA), and the sweep calls it only where the
# processor has it. Elsewhere the file is built as it is and says there is no AVX2.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#ifndef __x86_64__\n#error not x86-64\n#endif\nint main() {}" ZOR_AVX2_LANES)
if(ZOR_AVX2_LANES)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/../src/diagram/LanesAvx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
endif()
