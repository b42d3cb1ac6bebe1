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

add_custom_command(
  OUTPUT ${OPAMP_FONT_DATA}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND fontc ${OPAMP_FONT_DATA} ${OPAMP_FONT_SOURCES}
  DEPENDS fontc ${OPAMP_FONT_SOURCES}
  COMMENT "Compiling the bitmap fonts"
  VERBATIM)
target_sources(opamp PRIVATE ${OPAMP_FONT_DATA})

# The tests run fontc on malformed glyph sources.
set_property(DIRECTORY APPEND PROPERTY COMPILE_DEFINITIONS "OPAMP_FONTC_EXE=\"$<TARGET_FILE:fontc>\"")
