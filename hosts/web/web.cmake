# The phone-browser build: the engine, the game and the web host compiled to
# WebAssembly with Debian's emscripten (emcmake cmake --preset web). It uses none of
# emscripten's ports, which would download at build time; the page draws, plays
# sound and reads input itself (hosts/web/page_library.js).

# Debian's emscripten keeps coroutines under std::experimental (hosts/web/compat)
# and warns that this will change; the coroutine frames need tail calls. Only those:
# an ordinary call made a tail call hands its callee a by-value argument (a
# string_view, say) kept in the caller's stack frame, which is gone by then; the
# Instagram reward was stored under the link's address instead of its own key.
set(web_flags -mtail-call -fwasm-exceptions)
add_compile_options(${web_flags} -fno-optimize-sibling-calls -Wno-deprecated-experimental-coroutine)
# Optimised as one program at the link: the phone downloads 9 KB less of compiled
# game (compressed), for a link that takes about 25 s on this machine.
add_compile_options(-flto)
add_link_options(-flto)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/hosts/web/compat)

sidethink_sources(platform_sources platform)
add_library(sidethink_platform STATIC ${platform_sources})
target_include_directories(sidethink_platform PUBLIC ${CMAKE_SOURCE_DIR})

sidethink_sources(game_sources progress ads screens levels)
add_library(sidethink_game STATIC ${game_sources} ${CMAKE_SOURCE_DIR}/app/game_behaviours.cpp)
target_link_libraries(sidethink_game PUBLIC sidethink_platform)

# The page: what a first visit downloads, all in the build folder's site/.
set(site ${CMAKE_BINARY_DIR}/site)
sidethink_sources(web_sources hosts/web)
add_executable(sidethink ${CMAKE_SOURCE_DIR}/app/web_main.cpp ${web_sources})
target_link_libraries(sidethink PRIVATE sidethink_game)
set_target_properties(sidethink PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
set(library ${CMAKE_SOURCE_DIR}/hosts/web/page_library.js)
set(emoji_library ${CMAKE_SOURCE_DIR}/hosts/web/page_emoji.js)
set(access_library ${CMAKE_SOURCE_DIR}/hosts/web/page_access.js)
set_property(TARGET sidethink APPEND PROPERTY LINK_DEPENDS ${library} ${emoji_library} ${access_library})
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/* ${CMAKE_SOURCE_DIR}/content/templates/*)
set_property(TARGET sidethink APPEND PROPERTY LINK_DEPENDS ${content_files} ${CMAKE_SOURCE_DIR}/content/game.json)
target_link_options(sidethink PRIVATE ${web_flags}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  "SHELL:--js-library ${library}" "SHELL:--js-library ${emoji_library}" "SHELL:--js-library ${access_library}"
  # Only what the game reads of its content: the scenes, the templates, the game file.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/game.json@/content/game.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/scenes@/content/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/templates@/content/templates")

# The drawings of the content's emoji, one SVG each, served beside the page in
# site/emoji/ (with the index the page reads first, drawings.txt, and the package's
# licence): none is part of the page's first download, the page loads each once its
# first frame is up and the emoji is shown. They are taken out of the vector emoji
# package by the desktop build's own tool, compiled here to run on node.
include(${CMAKE_SOURCE_DIR}/packaging/emoji_package.cmake)
set(site_emoji ${site}/emoji)
set(emoji_index ${site_emoji}/drawings.txt)
if(EMOJI_SHEET)
  add_executable(extract_emoji_art ${CMAKE_SOURCE_DIR}/packaging/extract_emoji_art.cpp ${CMAKE_SOURCE_DIR}/packaging/emoji_sheet.cpp
    ${CMAKE_SOURCE_DIR}/hosts/desktop/emoji/emoji_art.cpp ${CMAKE_SOURCE_DIR}/hosts/desktop/text/code_points.cpp)
  target_link_libraries(extract_emoji_art PRIVATE sidethink_platform)
  target_link_options(extract_emoji_art PRIVATE ${web_flags} -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
    # Compiled at once from the file: this emscripten would fetch() it, which node refuses for a path.
    -sWASM_ASYNC_COMPILATION=0)
  file(GLOB_RECURSE content_json CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*.json)
  # The emulator the toolchain names (node) runs the tool.
  add_custom_command(OUTPUT ${emoji_index}
    COMMAND extract_emoji_art ${CMAKE_SOURCE_DIR}/content ${EMOJI_SHEET} ${site_emoji}
    COMMAND ${CMAKE_COMMAND} -E copy ${EMOJI_PACKAGE_LICENSE} ${site_emoji}/LICENSE
    DEPENDS extract_emoji_art ${EMOJI_SHEET} ${content_json}
    COMMENT "Taking the content's emoji out of the emoji sheet" VERBATIM)
else()
  # An empty index: the page draws every emoji from the font, and asks for no drawing.
  file(REMOVE_RECURSE ${site_emoji})
  file(WRITE ${emoji_index} "")
endif()

# The page's own files, copied beside the game; the page itself is written once the
# game is built, with the sizes its loading bar counts towards.
foreach(page_file page.js manifest.webmanifest icon.svg)
  configure_file(${CMAKE_SOURCE_DIR}/hosts/web/${page_file} ${site}/${page_file} COPYONLY)
endforeach()
set(site_page ${site}/index.html)
add_custom_command(OUTPUT ${site_page}
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${CMAKE_SOURCE_DIR}/hosts/web/index.html -DOUTPUT=${site_page}
    -P ${CMAKE_SOURCE_DIR}/hosts/web/site_page.cmake
  DEPENDS sidethink ${CMAKE_SOURCE_DIR}/hosts/web/index.html ${CMAKE_SOURCE_DIR}/hosts/web/site_page.cmake
  COMMENT "Writing the page" VERBATIM)

# The service worker keeps every file of the site for offline play. It is written
# once everything else is built, listing the drawings there are, and its cache is
# named after what the files hold, so any change to any of them (a rebuild without
# configuring again too) replaces what a phone keeps, and nothing else does.
set(service_worker ${site}/service-worker.js)
set(service_worker_template ${CMAKE_SOURCE_DIR}/hosts/web/service-worker.js)
add_custom_command(OUTPUT ${service_worker}
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DTEMPLATE=${service_worker_template} -DOUTPUT=${service_worker}
    -P ${CMAKE_SOURCE_DIR}/hosts/web/service_worker.cmake
  DEPENDS sidethink ${emoji_index} ${site_page} ${service_worker_template} ${CMAKE_SOURCE_DIR}/hosts/web/service_worker.cmake
    ${CMAKE_SOURCE_DIR}/hosts/web/page.js
    ${CMAKE_SOURCE_DIR}/hosts/web/manifest.webmanifest ${CMAKE_SOURCE_DIR}/hosts/web/icon.svg
  COMMENT "Writing the service worker" VERBATIM)

# Last, a brotli and a gzip copy of every file, as the site ships: any static host
# can send them as they are (see docs/phone-browser.md).
find_program(BROTLI brotli REQUIRED)
find_program(GZIP gzip REQUIRED)
set(site_compressed ${CMAKE_BINARY_DIR}/site-compressed.stamp)
add_custom_command(OUTPUT ${site_compressed}
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DBROTLI=${BROTLI} -DGZIP=${GZIP} -P ${CMAKE_SOURCE_DIR}/hosts/web/compress_site.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${site_compressed}
  DEPENDS ${service_worker} ${CMAKE_SOURCE_DIR}/hosts/web/compress_site.cmake
  COMMENT "Compressing the site's files" VERBATIM)

# The benchmark's floor (bench/web_floor.cpp): a page that only draws one frame,
# with the game's compiler flags, in floor/ beside the site, compressed as the site is.
set(floor ${CMAKE_BINARY_DIR}/floor)
add_executable(web_floor ${CMAKE_SOURCE_DIR}/bench/web_floor.cpp)
set_target_properties(web_floor PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${floor})
target_link_options(web_floor PRIVATE ${web_flags} -sENVIRONMENT=web)
configure_file(${CMAKE_SOURCE_DIR}/bench/web_floor.html ${floor}/index.html COPYONLY)
set(floor_compressed ${CMAKE_BINARY_DIR}/floor-compressed.stamp)
add_custom_command(OUTPUT ${floor_compressed}
  COMMAND ${CMAKE_COMMAND} -DSITE=${floor} -DBROTLI=${BROTLI} -DGZIP=${GZIP} -P ${CMAKE_SOURCE_DIR}/hosts/web/compress_site.cmake
  COMMAND ${CMAKE_COMMAND} -E touch ${floor_compressed}
  DEPENDS web_floor ${CMAKE_SOURCE_DIR}/bench/web_floor.html ${CMAKE_SOURCE_DIR}/hosts/web/compress_site.cmake
  COMMENT "Compressing the floor page's files" VERBATIM)

add_custom_target(site ALL DEPENDS ${site_compressed} ${floor_compressed})
