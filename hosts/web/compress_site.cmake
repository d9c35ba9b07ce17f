# Writes a brotli and a gzip copy beside every file of the site (FILE.br, FILE.gz),
# for a server that sends them by the browser's Accept-Encoding instead of packing
# each answer itself (scripts/serve-web.mjs does). A copy is made again only when
# its file is newer than it, and a copy whose file is gone is removed.
#   cmake -DSITE=FOLDER -DBROTLI=PROGRAM -DGZIP=PROGRAM -P compress_site.cmake
file(GLOB_RECURSE site_files LIST_DIRECTORIES false ${SITE}/*)
foreach(file IN LISTS site_files)
  if(file MATCHES "\\.(br|gz)$")
    string(REGEX REPLACE "\\.(br|gz)$" "" original ${file})
    if(NOT EXISTS ${original})
      file(REMOVE ${file})
    endif()
    continue()
  endif()
  # (IS_NEWER_THAN holds for equal times too: a copy made in the same instant is current.)
  if(NOT EXISTS ${file}.br OR NOT ${file}.br IS_NEWER_THAN ${file})
    execute_process(COMMAND ${BROTLI} --quality=11 --force --no-copy-stat --output=${file}.br ${file} RESULT_VARIABLE failed)
    if(failed)
      file(REMOVE ${file}.br)
      message(FATAL_ERROR "brotli could not compress ${file}")
    endif()
  endif()
  if(NOT EXISTS ${file}.gz OR NOT ${file}.gz IS_NEWER_THAN ${file})
    # -n: no name or time inside, so a copy is the same for the same file.
    execute_process(COMMAND ${GZIP} -9 -n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE failed)
    if(failed)
      file(REMOVE ${file}.gz)
      message(FATAL_ERROR "gzip could not compress ${file}")
    endif()
  endif()
endforeach()
