# The browser version, built with Emscripten (emcmake cmake): the game and the
# platform without the terminal, the window and the SDL speaker, with the web
# backend, into a static site of three files in ZIRBELOT_SITE_DIR: index.html,
# zirbelot.js and zirbelot.wasm.
set(ZIRBELOT_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH "Where the page is built")

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER WEB_SOURCES EXCLUDE REGEX "/src/platform/(terminal|window)/")
list(REMOVE_ITEM WEB_SOURCES
  ${CMAKE_SOURCE_DIR}/src/main.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/audio/sdl_speaker.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/audio/open_speaker.cpp)

set(WEB_LIBRARY ${CMAKE_SOURCE_DIR}/web/page_library.js)
set(WEB_PRE ${CMAKE_SOURCE_DIR}/web/page_storage.js ${CMAKE_SOURCE_DIR}/web/page_audio.js ${CMAKE_SOURCE_DIR}/web/page_pre.js)
list(TRANSFORM WEB_PRE PREPEND "SHELL:--pre-js " OUTPUT_VARIABLE WEB_PRE_OPTIONS)
set(WEB_EXPORTS _main,_web_key,_web_hidden,_web_audio_start,_web_audio_fill,_web_audio_idle,_web_screen_dump,_web_blink_on,_web_data_file_accepted,_malloc,_free)

include(${CMAKE_SOURCE_DIR}/src/platform/picture/vga_fonts.cmake)
add_executable(zirbelot web/main.cpp web/data_file_check.cpp ${WEB_SOURCES} ${VGA_FONTS_SOURCE})
target_include_directories(zirbelot PRIVATE src ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(zirbelot PRIVATE ZIRBELOT_PLATFORM_INTERNALS)
# The game ends through exceptions: they are caught, as on the desktop.
target_compile_options(zirbelot PRIVATE -Wall -Wextra -Os -fexceptions)
target_link_options(zirbelot PRIVATE
  -Os -fexceptions
  -sASYNCIFY -sASYNCIFY_IMPORTS=[page_wait,page_take_storage]
  -sENVIRONMENT=web -sFORCE_FILESYSTEM -lidbfs.js
  -sALLOW_MEMORY_GROWTH
  -sEXIT_RUNTIME=0
  -sEXPORTED_FUNCTIONS=${WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=[ccall]
  --js-library ${WEB_LIBRARY} ${WEB_PRE_OPTIONS})
set_target_properties(zirbelot PROPERTIES
  SUFFIX ".js"
  RUNTIME_OUTPUT_DIRECTORY ${ZIRBELOT_SITE_DIR}
  LINK_DEPENDS "${WEB_LIBRARY};${WEB_PRE}")
# The page's own words go into index.html itself: they are there before the
# script loads, and when it fails to.
file(READ ${CMAKE_SOURCE_DIR}/web/page_texts.js PAGE_TEXTS)
configure_file(web/index.html ${ZIRBELOT_SITE_DIR}/index.html @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page_texts.js)
