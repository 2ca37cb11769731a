# The VGA font tables, generated from Debian's console fonts at build time:
# 8x16 from console-data, 8x8 from console-setup-linux (its Uni2 font, and
# its full Greek font for the double-line pieces and triangles that Uni2
# only stands in for). Gives VGA_FONTS_SOURCE, the generated C++ source.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZIRBELOT_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Where the console fonts are")
set(picture_dir ${CMAKE_CURRENT_LIST_DIR})
set(font16 ${ZIRBELOT_CONSOLE_FONTS}/default8x16.psf.gz)
set(font8 ${ZIRBELOT_CONSOLE_FONTS}/Uni2-VGA8.psf.gz ${ZIRBELOT_CONSOLE_FONTS}/FullGreek-VGA8.psf.gz)
foreach(font ${font16} ${font8})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: scripts/install-deps play installs it")
  endif()
endforeach()
set(VGA_FONTS_SOURCE ${CMAKE_BINARY_DIR}/generated/vga_fonts.cpp)
add_custom_command(
  OUTPUT ${VGA_FONTS_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND Python3::Interpreter ${picture_dir}/generate_vga_fonts.py
          --cp437 ${CMAKE_SOURCE_DIR}/src/platform/cp437.h --out ${VGA_FONTS_SOURCE}
          --font16 ${font16} --font8 ${font8} --own8 ${picture_dir}/own_glyphs_8x8.txt
  DEPENDS ${picture_dir}/generate_vga_fonts.py ${picture_dir}/own_glyphs_8x8.txt
          ${CMAKE_SOURCE_DIR}/src/platform/cp437.h ${font16} ${font8}
  COMMENT "Generating the VGA font tables"
  VERBATIM)
