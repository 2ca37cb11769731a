# The browser version, built with Emscripten (emcmake cmake): the game and the
# platform without the terminal, the window and the SDL speaker, with the web
# backend, into a static site in ZIRBELOT_SITE_DIR: the page (index.html,
# zirbelot.js and zirbelot.wasm), its manifest and icons for installing it, its
# service worker for starting offline, the NATS client of a page that follows
# a game on a NATS server, and a .gz and .br copy of each file.
set(ZIRBELOT_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is built")

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/(terminal|window|pads)/")
# The page follows a stream through a source of its own; the host's channel
# and the descriptor's stream are the desktop's.
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/recording/(stream_channel|guest_keys_backend|follow_stream)[.]cpp$")
list(REMOVE_ITEM WEB_SOURCES
  ${CMAKE_SOURCE_DIR}/src/main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/audio/sdl_speaker.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/audio/open_speaker.cpp)

set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/web/page_library.js)
# In this order: the bar and the live region, the storage and the sound, the
# glue that uses them, a shared game's way to the stream through the host's
# relay and its follow mode, the pads and the touch controls, and the offline
# part that waits for the glue's start.
# (page_texts.js, the page's words and language, is in index.html itself.)
set(WEB_FOLLOW_LIBRARY ${CMAKE_SOURCE_DIR}/web/page_follow_library.js)
set(WEB_PRE ${CMAKE_SOURCE_DIR}/web/page_help.js ${CMAKE_SOURCE_DIR}/web/page_announce.js
  ${CMAKE_SOURCE_DIR}/web/page_storage.js ${CMAKE_SOURCE_DIR}/web/page_audio.js
  ${CMAKE_SOURCE_DIR}/web/page_pre.js ${CMAKE_SOURCE_DIR}/web/page_follow_relay.js ${CMAKE_SOURCE_DIR}/web/page_follow.js
  ${CMAKE_SOURCE_DIR}/web/page_pads.js
  ${CMAKE_SOURCE_DIR}/web/page_touch.js ${CMAKE_SOURCE_DIR}/web/page_offline.js)
list(TRANSFORM WEB_PRE PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE WEB_PRE_OPTIONS)
set(WEB_EXPORTS _main,_web_key,_web_hidden,_web_audio_start,_web_audio_fill,_web_audio_idle,_web_screen_dump,_web_screen_text,_web_blink_on,_web_data_file_accepted,_malloc,_free,_web_pad_connected,_web_pad_button,_web_pad_stick,_web_worm_key,_web_human_worms,_web_stream,_web_stream_end)

include(${CMAKE_SOURCE_DIR}/src/platform/picture/vga_fonts.cmake)
add_executable(zirbelot web/main.cpp web/data_file_check.cpp web/page_stream.cpp ${WEB_SOURCES} ${VGA_FONTS_SOURCE})
target_include_directories(zirbelot PRIVATE src ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(zirbelot PRIVATE ZIRBELOT_PLATFORM_INTERNALS)
# The game ends through exceptions: they are caught, as on the desktop.
target_compile_options(zirbelot PRIVATE -Wall -Wextra -Os -fexceptions)
target_link_options(zirbelot PRIVATE
  -Os -fexceptions
  -sASYNCIFY -sASYNCIFY_IMPORTS=[page_wait,page_take_storage]
  -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
  -sALLOW_MEMORY_GROWTH
  # Emscripten's small allocator: the game allocates little, and the first
  # visit's transfer has a bound.
  -sMALLOC=emmalloc
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=${WEB_EXPORTS}
  "SHELL:--js-library ${WEB_LIBRARY}" "SHELL:--js-library ${WEB_FOLLOW_LIBRARY}" ${WEB_PRE_OPTIONS})
set_target_properties(zirbelot PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZIRBELOT_SITE_DIR}
  LINK_DEPENDS "${WEB_LIBRARY};${WEB_FOLLOW_LIBRARY};${WEB_PRE}")
# The page's own words go into index.html itself: they are there before the
# script loads, and when it fails to.
file(READ ${CMAKE_SOURCE_DIR}/web/page_texts.js PAGE_TEXTS)
configure_file(web/index.html ${ZIRBELOT_SITE_DIR}/index.html @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page_texts.js)
configure_file(web/manifest.webmanifest ${ZIRBELOT_SITE_DIR}/manifest.webmanifest COPYONLY)

# The icons: the menu entry's, drawn by the picture code with zirbelot-icon,
# a tool built for this machine (not for the browser) in a build of its own.
include(ExternalProject)
cmake_host_system_information(RESULT HOST_CORES QUERY NUMBER_OF_LOGICAL_CORES)
set(ICON_HOST ${CMAKE_BINARY_DIR}/icon-host)
set(ICON_THEME ${ICON_HOST}/dist/icons/hicolor)
ExternalProject_Add(icon_tool
  SOURCE_DIR ${CMAKE_SOURCE_DIR}
  BINARY_DIR ${ICON_HOST}
  CMAKE_ARGS -DZIRBELOT_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
  BUILD_COMMAND ${CMAKE_COMMAND} --build ${ICON_HOST} --target zirbelot_icons --parallel ${HOST_CORES}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${ICON_THEME}/scalable/apps/zirbelot.svg)
set(WEB_ICONS zirbelot.svg zirbelot-256.png zirbelot-128.png zirbelot-48.png)
add_custom_command(
  OUTPUT ${ZIRBELOT_SITE_DIR}/zirbelot.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON_THEME}/scalable/apps/zirbelot.svg ${ZIRBELOT_SITE_DIR}/zirbelot.svg
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON_THEME}/256x256/apps/zirbelot.png ${ZIRBELOT_SITE_DIR}/zirbelot-256.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON_THEME}/128x128/apps/zirbelot.png ${ZIRBELOT_SITE_DIR}/zirbelot-128.png
  COMMAND ${CMAKE_COMMAND} -E copy ${ICON_THEME}/48x48/apps/zirbelot.png ${ZIRBELOT_SITE_DIR}/zirbelot-48.png
  DEPENDS icon_tool ${ICON_THEME}/scalable/apps/zirbelot.svg
  VERBATIM)

# A page that follows a game on a NATS server loads its way there, an ES
# module, with the server's client (nats.ws's one ES module, installed by
# scripts/install-deps) and the shared game's messages; the normal page never
# does, and the service worker does not keep them.
set(NATS_DIR ${CMAKE_SOURCE_DIR}/scripts/share/nats)
set(WEB_NATS_FILES page_follow_nats.mjs nats.js stream_messages.mjs)
configure_file(web/page_follow_nats.mjs ${ZIRBELOT_SITE_DIR}/page_follow_nats.mjs COPYONLY)
configure_file(${NATS_DIR}/node_modules/nats.ws/esm/nats.js ${ZIRBELOT_SITE_DIR}/nats.js COPYONLY)
configure_file(${NATS_DIR}/stream_messages.mjs ${ZIRBELOT_SITE_DIR}/stream_messages.mjs COPYONLY)

# The service worker and the compressed copies, after everything else.
set(WEB_KEPT index.html zirbelot.js zirbelot.wasm manifest.webmanifest ${WEB_ICONS})
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(
  OUTPUT ${ZIRBELOT_SITE_DIR}/service_worker.js
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/web/pack_site.py ${ZIRBELOT_SITE_DIR}
    ${CMAKE_SOURCE_DIR}/web/service_worker.js ${WEB_KEPT} --not-kept ${WEB_NATS_FILES}
  DEPENDS zirbelot ${CMAKE_SOURCE_DIR}/web/pack_site.py ${CMAKE_SOURCE_DIR}/web/service_worker.js
    ${ZIRBELOT_SITE_DIR}/zirbelot.svg ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page_texts.js
    ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${NATS_DIR}/node_modules/nats.ws/esm/nats.js
    ${NATS_DIR}/stream_messages.mjs ${CMAKE_SOURCE_DIR}/web/page_follow_nats.mjs
  WORKING_DIRECTORY ${ZIRBELOT_SITE_DIR}
  COMMENT "Packing the page"
  VERBATIM)
add_custom_target(zirbelot_site ALL DEPENDS ${ZIRBELOT_SITE_DIR}/service_worker.js)
