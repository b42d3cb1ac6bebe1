# The browser build (configured with emcmake): the whole program and the web
# backend as one self-contained HTML file, the module and its data embedded.
# No third-party library is linked.

# The font compiler runs under Node at build time, on the real file system.
# Plain Node (the emulator emcmake sets asks for an option newer Nodes lack),
# and the module embedded (this Emscripten fetches a module file beside it
# with a fetch that Node refuses for file names).
find_program(OPAMP_NODE NAMES node nodejs REQUIRED)
target_link_options(fontc PRIVATE -sNODERAWFS=1 -sSINGLE_FILE=1)
set_target_properties(fontc PROPERTIES CROSSCOMPILING_EMULATOR ${OPAMP_NODE})

set(OPAMP_WEB_DIR ${CMAKE_CURRENT_SOURCE_DIR}/src/backends/web)
add_executable(opamp-circuits-web src/app/web_main.cpp ${OPAMP_WEB_DIR}/WebBackend.cpp)
set_target_properties(opamp-circuits-web PROPERTIES OUTPUT_NAME opamp-circuits SUFFIX .html)
target_link_libraries(opamp-circuits-web PRIVATE opamp)
target_link_options(opamp-circuits-web PRIVATE
  # The program's waits unwind it to the browser and rewind it afterwards;
  # the saved call stack of a page waiting inside a key handler fits easily.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  # The module inside the page, for the browser only.
  -sSINGLE_FILE=1 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  # This packaging of the HTML minifier fails; the page is small anyway.
  -sMINIFY_HTML=0
  "SHELL:--shell-file ${OPAMP_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${OPAMP_WEB_DIR}/glue.js")
set_property(TARGET opamp-circuits-web APPEND PROPERTY LINK_DEPENDS
  ${OPAMP_WEB_DIR}/shell.html ${OPAMP_WEB_DIR}/glue.js)
