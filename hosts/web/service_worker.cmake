# Writes the site's service worker from its template (hosts/web/service-worker.js):
# the list of emoji drawings the build put in the site, and a version that is a
# hash of every file the worker keeps, so a phone's copy is replaced exactly when
# one of them changes.
#   cmake -DSITE=FOLDER -DTEMPLATE=FILE -DOUTPUT=FILE -P service_worker.cmake
set(page_files index.html page.js sidethink.js sidethink.wasm sidethink.data manifest.webmanifest icon.svg)
file(GLOB drawing_files RELATIVE ${SITE} ${SITE}/emoji/*.svg)
list(SORT drawing_files)
set(drawing_files emoji/drawings.txt ${drawing_files})

set(contents "")
foreach(name IN LISTS page_files drawing_files)
  if(NOT EXISTS ${SITE}/${name})
    message(FATAL_ERROR "the service worker would keep ${name}, which is not in ${SITE}")
  endif()
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
endforeach()
string(SHA256 SITE_VERSION "${contents}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)

list(TRANSFORM drawing_files PREPEND "'")
list(TRANSFORM drawing_files APPEND "'")
list(JOIN drawing_files ", " DRAWING_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
