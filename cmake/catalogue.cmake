# The English catalogue: potc (a host tool) compiles po/en.po into a table
# of code page 437 texts, one generated source file of the opamp library
# (opamp_generated_source, in fonts.cmake).
add_executable(potc tools/potc.cpp src/platform/Cp437.cpp)
target_include_directories(potc PRIVATE src)

set(OPAMP_CATALOGUE_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/po/en.po)
set(OPAMP_CATALOGUE_DATA ${CMAKE_CURRENT_BINARY_DIR}/generated/EnglishCatalogue.cpp)

opamp_generated_source(potc ${OPAMP_CATALOGUE_DATA} "Compiling the English catalogue"
                       ${OPAMP_CATALOGUE_SOURCE})

# The tests run potc on malformed catalogues and read the catalogue itself.
set_property(DIRECTORY APPEND PROPERTY COMPILE_DEFINITIONS
  "OPAMP_POTC_EXE=\"$<TARGET_FILE:potc>\""
  "OPAMP_CATALOGUE=\"${OPAMP_CATALOGUE_SOURCE}\"")
