# The four bitmap fonts: fontc (a host tool) turns the glyph sources in
# fonts/*.txt into the stored font format, as byte arrays in one generated
# source file of the opamp library.
add_executable(fontc tools/fontc.cpp)

set(OPAMP_FONT_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts/bold.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts/small.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts/title.txt
  ${CMAKE_CURRENT_SOURCE_DIR}/fonts/text.txt)
set(OPAMP_FONT_DATA ${CMAKE_CURRENT_BINARY_DIR}/generated/ProgramFonts.cpp)

# A source of the opamp library that a host tool writes at build time:
# TOOL OUTPUT INPUT... runs as the build needs it.
function(opamp_generated_source tool output comment)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND ${tool} ${output} ${ARGN}
    DEPENDS ${tool} ${ARGN}
    COMMENT "${comment}"
    VERBATIM)
  target_sources(opamp PRIVATE ${output})
endfunction()

opamp_generated_source(fontc ${OPAMP_FONT_DATA} "Compiling the bitmap fonts" ${OPAMP_FONT_SOURCES})

# The tests run fontc on malformed glyph sources.
set_property(DIRECTORY APPEND PROPERTY COMPILE_DEFINITIONS "OPAMP_FONTC_EXE=\"$<TARGET_FILE:fontc>\"")
