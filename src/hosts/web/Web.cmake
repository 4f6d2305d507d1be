# The browser build (Debian's emscripten, configured with emcmake): the system and
# the web host only. The site is one static folder, build/web/site.

# One thread and no AVX2 here.
list(FILTER ZOR_CORE_SOURCES EXCLUDE REGEX "/diagram/LanesAvx2\\.cpp$")

# SIMD128 for the sweep's lanes; whole-program optimisation lets the sweep inline
# what it calls in other files.
add_compile_options(-fexceptions -msimd128 -flto)
add_link_options(-flto)
add_library(zor_core STATIC ${ZOR_CORE_SOURCES})
target_include_directories(zor_core PUBLIC src)

set(ZOR_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB ZOR_KEYS_SOURCES CONFIGURE_DEPENDS src/hosts/keys/*.cpp)
add_executable(zor
  src/hosts/web/main.cpp src/hosts/web/WebHost.cpp src/hosts/web/PageBridge.cpp src/hosts/web/KeyMapping.cpp
  src/hosts/web/RgbaPixels.cpp src/hosts/web/PagePicture.cpp src/hosts/web/PageState.cpp src/hosts/web/PageTyping.cpp
  src/hosts/web/PagePointing.cpp
  ${ZOR_KEYS_SOURCES} src/hosts/printer/PagePreview.cpp src/hosts/printer/ScreenshotImage.cpp
  src/hosts/printer/PictureImage.cpp src/hosts/png/PortablePng.cpp
  src/hosts/png/VgaPalette.cpp src/hosts/png/ScreenImage.cpp)
target_link_libraries(zor PRIVATE zor_core)
set_target_properties(zor PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZOR_SITE})
# The program waits inside deep call chains, so Asyncify's stack is far above its default.
target_link_options(zor PRIVATE
  -fexceptions -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_zor_map_key,_zor_map_text,_zor_fragment_keys,_zor_paste_keys,_zor_link_fragment,_zor_take_screenshot,_zor_take_picture,_zor_screen_text,_zor_pointable,_zor_gathering,_zor_zoom,_zor_zoom_back,_zor_wheel,_zor_pan,_zor_pan_end,_zor_values
  -sEXPORTED_RUNTIME_METHODS=lengthBytesUTF8,stringToUTF8,UTF8ToString)

# The page, its script's modules and its stylesheet, written by hand.
file(GLOB ZOR_PAGE_MODULES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src/hosts/web src/hosts/web/zor-*.js)
list(REMOVE_ITEM ZOR_PAGE_MODULES zor-sw.js)
set(ZOR_PAGE_FILES index.html zor.css ${ZOR_PAGE_MODULES})
foreach(file ${ZOR_PAGE_FILES})
  configure_file(src/hosts/web/${file} ${ZOR_SITE}/${file} COPYONLY)
endforeach()
list(TRANSFORM ZOR_PAGE_FILES PREPEND src/hosts/web/)

# Installable: the manifest names the desktop's icons.
file(GLOB ZOR_ICONS CONFIGURE_DEPENDS data/icons/zor-*.png)
set(ZOR_MANIFEST_ICONS "")
foreach(icon ${ZOR_ICONS})
  get_filename_component(name ${icon} NAME)
  string(REGEX REPLACE "^zor-([0-9]+)\\.png$" "\\1" size ${name})
  configure_file(${icon} ${ZOR_SITE}/icons/${name} COPYONLY)
  if(ZOR_MANIFEST_ICONS)
    string(APPEND ZOR_MANIFEST_ICONS ",\n")
  endif()
  string(APPEND ZOR_MANIFEST_ICONS "    {\"src\": \"icons/${name}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\"}")
endforeach()
configure_file(src/hosts/web/zor.webmanifest ${ZOR_SITE}/zor.webmanifest @ONLY)

# Offline: the service worker keeps this build's files; it is written after them.
add_custom_command(OUTPUT ${ZOR_SITE}/zor-sw.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${ZOR_SITE} -DTEMPLATE=${CMAKE_SOURCE_DIR}/src/hosts/web/zor-sw.js
          -P ${CMAKE_SOURCE_DIR}/src/hosts/web/SiteWorker.cmake
  DEPENDS zor src/hosts/web/zor-sw.js src/hosts/web/SiteWorker.cmake ${ZOR_PAGE_FILES} src/hosts/web/zor.webmanifest
          ${ZOR_ICONS}
  VERBATIM)
add_custom_target(zor-site ALL DEPENDS ${ZOR_SITE}/zor-sw.js)

# The benchmark page (scripts/web bench): the sweep against the plain column loop, and the orbit panel.
set(ZOR_BENCH_SITE ${CMAKE_BINARY_DIR}/bench)
add_executable(zor-bench src/hosts/web/bench/SweepBench.cpp src/hosts/web/bench/OrbitBench.cpp ${ZOR_KEYS_SOURCES})
target_link_libraries(zor-bench PRIVATE zor_core)
target_include_directories(zor-bench PRIVATE bench)
set_target_properties(zor-bench PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZOR_BENCH_SITE})
target_link_options(zor-bench PRIVATE -fexceptions -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH)
configure_file(src/hosts/web/bench/bench.html ${ZOR_BENCH_SITE}/index.html COPYONLY)
