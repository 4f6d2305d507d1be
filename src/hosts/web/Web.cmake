# The browser build (Debian's emscripten, configured with emcmake): the system and
# the web host only. The site is one static folder, build/web/site.

# No AVX2 here.
list(FILTER ZOR_CORE_SOURCES EXCLUDE REGEX "/diagram/LanesAvx2\\.cpp$")

# SIMD128 for the sweep's lanes; whole-program optimisation lets the sweep inline
# what it calls in other files.
add_compile_options(-fexceptions -msimd128 -flto)
add_link_options(-flto)

set(ZOR_SITE ${CMAKE_BINARY_DIR}/site)
file(GLOB ZOR_KEYS_SOURCES CONFIGURE_DEPENDS src/hosts/keys/*.cpp)
set(ZOR_WEB_SOURCES
  src/hosts/web/main.cpp src/hosts/web/WebHost.cpp src/hosts/web/PageBridge.cpp src/hosts/web/KeyMapping.cpp
  src/hosts/web/RgbaPixels.cpp src/hosts/web/PagePicture.cpp src/hosts/web/PageState.cpp src/hosts/web/PageTyping.cpp
  src/hosts/web/PagePointing.cpp src/hosts/web/PageOrbit.cpp src/hosts/web/PageMovie.cpp src/hosts/movie/MovieWay.cpp
  src/hosts/movie/MovieFrames.cpp src/hosts/png/AnimatedPng.cpp
  ${ZOR_KEYS_SOURCES} src/hosts/printer/PagePreview.cpp src/hosts/printer/ScreenshotImage.cpp
  src/hosts/printer/PictureImage.cpp src/hosts/png/PortablePng.cpp
  src/hosts/png/VgaPalette.cpp src/hosts/png/ScreenImage.cpp)
# The program waits inside deep call chains, so Asyncify's stack is far above its default.
set(ZOR_WEB_LINK_OPTIONS
  -fexceptions -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sFILESYSTEM=0
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_zor_map_key,_zor_map_text,_zor_fragment_keys,_zor_paste_keys,_zor_link_fragment,_zor_take_screenshot,_zor_take_picture,_zor_screen_text,_zor_pointable,_zor_gathering,_zor_zoom,_zor_zoom_back,_zor_wheel,_zor_pan,_zor_pan_end,_zor_orbit_values,_zor_orbit_click,_zor_orbit_follow,_zor_orbit_strip,_zor_press,_zor_press_moved,_zor_release,_zor_holding,_zor_reduce_motion,_zor_frame,_zor_glide_to_fragment,_zor_movie_start,_zor_movie_frame,_zor_movie_stop
  -sEXPORTED_RUNTIME_METHODS=lengthBytesUTF8,stringToUTF8,UTF8ToString)

# Two builds of the program: zor.js on one thread for any page, and zor-threads.js,
# whose sweep runs on every core the browser reports, for a cross-origin-isolated
# page (only there may its workers share the program's memory). The page starts its
# workers once the title screen is on view (zor-program.js).
add_library(zor_core STATIC ${ZOR_CORE_SOURCES})
target_include_directories(zor_core PUBLIC src)
add_library(zor_core_threads STATIC ${ZOR_CORE_SOURCES})
target_include_directories(zor_core_threads PUBLIC src)
target_compile_options(zor_core_threads PUBLIC -pthread)

# The growing memory costs only the page's reads of it, which are few.
set(ZOR_THREADS_LINK_OPTIONS -sENVIRONMENT=web,worker -pthread -Wno-pthreads-mem-growth)
add_executable(zor ${ZOR_WEB_SOURCES})
target_link_libraries(zor PRIVATE zor_core)
target_link_options(zor PRIVATE ${ZOR_WEB_LINK_OPTIONS} -sENVIRONMENT=web)
add_executable(zor-threads ${ZOR_WEB_SOURCES})
target_link_libraries(zor-threads PRIVATE zor_core_threads)
target_link_options(zor-threads PRIVATE ${ZOR_WEB_LINK_OPTIONS} ${ZOR_THREADS_LINK_OPTIONS})
set_target_properties(zor zor-threads PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZOR_SITE})

# The page, its script's modules and its stylesheet, written by hand.
file(GLOB ZOR_PAGE_MODULES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src/hosts/web src/hosts/web/zor-*.js)
list(REMOVE_ITEM ZOR_PAGE_MODULES zor-sw.js)
set(ZOR_PAGE_FILES index.html zor.css ${ZOR_PAGE_MODULES})
foreach(file ${ZOR_PAGE_FILES})
  configure_file(src/hosts/web/${file} ${ZOR_SITE}/${file} COPYONLY)
endforeach()
list(TRANSFORM ZOR_PAGE_FILES PREPEND src/hosts/web/)
# The page's WebM muxer: the npm package mediabunny, its ES module bundle as published,
# installed beside this build as src/hosts/web/muxer's lock file pins it (scripts/lib/web.sh);
# loaded only when a WebM movie is made.
set(ZOR_MUXER ${CMAKE_BINARY_DIR}/modules/node_modules/mediabunny)
configure_file(${ZOR_MUXER}/dist/bundles/mediabunny.min.mjs ${ZOR_SITE}/mediabunny.min.js COPYONLY)
configure_file(${ZOR_MUXER}/LICENSE ${ZOR_SITE}/mediabunny-LICENSE COPYONLY)
list(APPEND ZOR_PAGE_FILES ${ZOR_MUXER}/dist/bundles/mediabunny.min.mjs ${ZOR_MUXER}/LICENSE)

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
  DEPENDS zor zor-threads src/hosts/web/zor-sw.js src/hosts/web/SiteWorker.cmake ${ZOR_PAGE_FILES} src/hosts/web/zor.webmanifest
          ${ZOR_ICONS}
  VERBATIM)
add_custom_target(zor-site ALL DEPENDS ${ZOR_SITE}/zor-sw.js)

# The benchmark page (scripts/web bench): the sweep against the plain column loop, on
# every core (served cross-origin isolated), and the orbit panel.
set(ZOR_BENCH_SITE ${CMAKE_BINARY_DIR}/bench)
add_executable(zor-bench src/hosts/web/bench/SweepBench.cpp src/hosts/web/bench/OrbitBench.cpp ${ZOR_KEYS_SOURCES})
target_link_libraries(zor-bench PRIVATE zor_core_threads)
target_include_directories(zor-bench PRIVATE bench)
set_target_properties(zor-bench PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${ZOR_BENCH_SITE})
target_link_options(zor-bench PRIVATE -fexceptions -sALLOW_MEMORY_GROWTH ${ZOR_THREADS_LINK_OPTIONS}
  -sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency-1)
configure_file(src/hosts/web/bench/bench.html ${ZOR_BENCH_SITE}/index.html COPYONLY)
