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
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/hosts/web/compat)

# The JSON library is headers only: the system's copy, seen alone, so none of the
# host's other headers can reach the web build.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/json)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/json/nlohmann SYMBOLIC)
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/json)

sidethink_sources(platform_sources platform)
add_library(sidethink_platform STATIC ${platform_sources})
target_include_directories(sidethink_platform PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(sidethink_platform PUBLIC web_json)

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
set_property(TARGET sidethink APPEND PROPERTY LINK_DEPENDS ${library})
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/scenes/* ${CMAKE_SOURCE_DIR}/content/templates/*)
set_property(TARGET sidethink APPEND PROPERTY LINK_DEPENDS ${content_files} ${CMAKE_SOURCE_DIR}/content/game.json)
target_link_options(sidethink PRIVATE ${web_flags}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
  "SHELL:--js-library ${library}"
  # Only what the game reads of its content: the scenes, the templates, the game file.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/game.json@/content/game.json"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/scenes@/content/scenes"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/templates@/content/templates")

# The page's own files, copied beside the game; the service worker's cache is named
# after the build, so a new build replaces what a phone keeps.
foreach(page_file index.html page.js manifest.webmanifest icon.svg)
  configure_file(${CMAKE_SOURCE_DIR}/hosts/web/${page_file} ${site}/${page_file} COPYONLY)
endforeach()
string(TIMESTAMP BUILD_STAMP "%Y%m%d%H%M%S" UTC)
configure_file(${CMAKE_SOURCE_DIR}/hosts/web/service-worker.js ${site}/service-worker.js @ONLY)
