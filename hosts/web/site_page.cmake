# Writes the site's page from its template (hosts/web/index.html) with the number
# of bytes in the game's two big files, the compiled game and its content, which
# the page's loading bar counts towards.
#   cmake -DSITE=FOLDER -DTEMPLATE=FILE -DOUTPUT=FILE -P site_page.cmake
set(LOADING_BYTES 0)
foreach(name sidethink.wasm sidethink.data)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "the page loads ${name}, which is not in ${SITE}")
  endif()
  file(SIZE ${SITE}/${name} size)
  math(EXPR LOADING_BYTES "${LOADING_BYTES} + ${size}")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
