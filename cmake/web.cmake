# The browser build (configured with emcmake): the whole program and the web
# backend as one self-contained HTML file, the module and its data embedded.
# No third-party library is linked.

# The font compiler and the catalogue compiler run under Node at build time, on the real file system.
# Plain Node (the emulator emcmake sets asks for an option newer Nodes lack),
# and the module embedded (this Emscripten fetches a module file beside it
# with a fetch that Node refuses for file names).
find_program(OPAMP_NODE NAMES node nodejs REQUIRED)
target_link_options(fontc PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
set_target_properties(fontc PROPERTIES CROSSCOMPILING_EMULATOR ${OPAMP_NODE})
target_link_options(potc PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
set_target_properties(potc PROPERTIES CROSSCOMPILING_EMULATOR ${OPAMP_NODE})

set(OPAMP_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/backends/web)

# The general notes (F11) point to the guide inside the page.
target_compile_definitions(opamp PRIVATE OPAMP_BROWSER_EDITION=1)

# The page around the program, with the user guide rendered from its
# Markdown (markdown-it, Debian's node-markdown-it) and the licences of
# everything the file holds: the program's, the fonts' sources', and those
# of Emscripten's runtime and the C and C++ libraries compiled in, as
# Debian's emscripten package gives them.
set(OPAMP_EMSCRIPTEN_COPYRIGHT /usr/share/doc/emscripten/copyright)
if(NOT EXISTS ${OPAMP_EMSCRIPTEN_COPYRIGHT})
  message(FATAL_ERROR "${OPAMP_EMSCRIPTEN_COPYRIGHT} is missing: the browser build takes Debian's emscripten")
endif()
# Each licence as "German heading|English heading=file".
file(GLOB OPAMP_LICENCE_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/LICENSES/*.txt)
set(OPAMP_LICENCES
  "Das Programm: LICENSE|The program: LICENSE=${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
foreach(licence ${OPAMP_LICENCE_FILES})
  get_filename_component(name ${licence} NAME)
  list(APPEND OPAMP_LICENCES "Schriften: LICENSES/${name}|Fonts: LICENSES/${name}=${licence}")
endforeach()
list(APPEND OPAMP_LICENCES
  "Emscripten (Laufzeit, musl, libc++, libc++abi, compiler-rt)|Emscripten (runtime, musl, libc++, libc++abi, compiler-rt)=${OPAMP_EMSCRIPTEN_COPYRIGHT}")
# The program, for the page's worker: the whole program and the web backend
# as one script, its module embedded.
add_executable(opamp-program-web src/app/web_main.cpp ${OPAMP_WEB_DIR}/WebBackend.cpp)
set_target_properties(opamp-program-web PROPERTIES OUTPUT_NAME opamp-program SUFFIX .js)
target_link_libraries(opamp-program-web PRIVATE opamp)
target_link_options(opamp-program-web PRIVATE
  # The program's waits unwind it to the worker's event loop and rewind it
  # afterwards; the saved call stack of a page waiting inside a key handler
  # fits easily.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # The module inside the script, for a worker only.
  -sSINGLE_FILE=1 -sENVIRONMENT=worker -sALLOW_MEMORY_GROWTH=1
  "SHELL:--pre-js ${OPAMP_WEB_DIR}/worker.js")
set_property(TARGET opamp-program-web APPEND PROPERTY LINK_DEPENDS ${OPAMP_WEB_DIR}/worker.js)

set(OPAMP_WEB_PAGE ${CMAKE_CURRENT_BINARY_DIR}/opamp-circuits.html)
set(OPAMP_WEB_SCRIPTS ${OPAMP_WEB_DIR}/glue.js ${OPAMP_WEB_DIR}/touch.js)
string(REPLACE ";" "," OPAMP_WEB_SCRIPT_LIST "${OPAMP_WEB_SCRIPTS}")
add_custom_command(OUTPUT ${OPAMP_WEB_PAGE}
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
          ${OPAMP_NODE} ${OPAMP_WEB_DIR}/make-page.mjs ${OPAMP_WEB_DIR}/shell.html
          ${CMAKE_CURRENT_SOURCE_DIR}/docs/bedienung.md ${CMAKE_CURRENT_SOURCE_DIR}/docs/usage.md
          $<TARGET_FILE:opamp-program-web> ${OPAMP_WEB_SCRIPT_LIST}
          ${OPAMP_WEB_PAGE} ${OPAMP_LICENCES}
  DEPENDS ${OPAMP_WEB_DIR}/make-page.mjs ${OPAMP_WEB_DIR}/shell.html
          ${CMAKE_CURRENT_SOURCE_DIR}/docs/bedienung.md ${CMAKE_CURRENT_SOURCE_DIR}/docs/usage.md
          opamp-program-web ${OPAMP_WEB_SCRIPTS}
          ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE
          ${OPAMP_LICENCE_FILES} ${OPAMP_EMSCRIPTEN_COPYRIGHT}
  COMMENT "Writing the browser page: the program, the user guides and the licences"
  VERBATIM)
# The one file of the browser edition.
add_custom_target(opamp-circuits-web ALL DEPENDS ${OPAMP_WEB_PAGE})
