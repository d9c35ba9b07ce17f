# Noto's emoji as vector art, from the npm package @svgmoji/noto (the package
# under the MIT licence, the drawings under the Apache Licence 2.0), so that large
# emoji are drawn crisp rather than scaled up from the font's 136-pixel pictures.
# The package is fetched once into a cache outside the source tree, checked against
# the hash written here each time it is used, and only ever read as data: its SVG
# sheet and its licence are unpacked, nothing in it is run. Without it (no network,
# a file that does not match) the build goes on and the game draws emoji from the font.
#
# Sets EMOJI_SHEET and EMOJI_PACKAGE_LICENSE to the unpacked files, or leaves them empty.
set(emoji_package_version 3.2.0)
set(emoji_package_url https://registry.npmjs.org/@svgmoji/noto/-/noto-${emoji_package_version}.tgz)
# The registry's integrity for this version (sha512-JgtNciB06hMDI1Pb1N2IgLh44XRM...), in hex.
set(emoji_package_sha512 260b4d722074ea13032353dbd4dd8880b878e1744c65450dc0100dce36398d74cfa8e0aed40d55037e4436f52c46111464e9bc23e85b740107930315ab12de21)

if(DEFINED ENV{XDG_CACHE_HOME} AND NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(default_downloads $ENV{XDG_CACHE_HOME}/sidethink)
elseif(DEFINED ENV{HOME} AND NOT "$ENV{HOME}" STREQUAL "")
  set(default_downloads $ENV{HOME}/.cache/sidethink)
else()
  set(default_downloads ${CMAKE_BINARY_DIR}/downloads)
endif()
set(SIDETHINK_DOWNLOADS ${default_downloads} CACHE PATH "Where the build keeps what it fetches (the emoji package), shared by every build folder")

set(EMOJI_SHEET "")
set(EMOJI_PACKAGE_LICENSE "")

function(sidethink_verified file result)
  set(${result} FALSE PARENT_SCOPE)
  if(EXISTS ${file})
    file(SHA512 ${file} found)
    if(found STREQUAL emoji_package_sha512)
      set(${result} TRUE PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(emoji_tarball ${SIDETHINK_DOWNLOADS}/svgmoji-noto-${emoji_package_version}.tgz)
sidethink_verified(${emoji_tarball} emoji_package_ok)
if(NOT emoji_package_ok)
  file(REMOVE ${emoji_tarball})
  file(MAKE_DIRECTORY ${SIDETHINK_DOWNLOADS})
  # A name of its own, so builds configured at once never write into one file.
  string(RANDOM LENGTH 12 emoji_part)
  set(emoji_part ${emoji_tarball}.${emoji_part}.part)
  file(DOWNLOAD ${emoji_package_url} ${emoji_part} STATUS emoji_download INACTIVITY_TIMEOUT 30 TIMEOUT 300)
  list(GET emoji_download 0 emoji_download_code)
  list(GET emoji_download 1 emoji_download_message)
  sidethink_verified(${emoji_part} emoji_package_ok)
  if(emoji_package_ok)
    file(RENAME ${emoji_part} ${emoji_tarball})
  elseif(emoji_download_code EQUAL 0)
    set(emoji_download_message "it does not match the hash pinned in packaging/emoji_package.cmake")
  endif()
  file(REMOVE ${emoji_part})
endif()

if(emoji_package_ok)
  set(emoji_unpacked ${CMAKE_BINARY_DIR}/emoji-package)
  # Unpacked again only when the package changes.
  if(NOT EXISTS ${emoji_unpacked}/unpacked-${emoji_package_version})
    file(REMOVE_RECURSE ${emoji_unpacked})
    file(ARCHIVE_EXTRACT INPUT ${emoji_tarball} DESTINATION ${emoji_unpacked}
      PATTERNS package/sprites/all.svg package/LICENSE)
    file(TOUCH ${emoji_unpacked}/unpacked-${emoji_package_version})
  endif()
  set(EMOJI_SHEET ${emoji_unpacked}/package/sprites/all.svg)
  set(EMOJI_PACKAGE_LICENSE ${emoji_unpacked}/package/LICENSE)
  message(STATUS "emoji art: @svgmoji/noto ${emoji_package_version}, checked, from ${SIDETHINK_DOWNLOADS}")
else()
  # To standard error, which the scripts leave showing.
  message(NOTICE "sidethink: emoji art: @svgmoji/noto ${emoji_package_version} is not to be had (${emoji_download_message}); the game draws emoji from the font")
endif()
