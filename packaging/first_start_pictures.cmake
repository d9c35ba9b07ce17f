# Draws the pictures of the emoji a first start shows, at the sizes the window
# first opens at, by playing the start screen once offscreen with an empty emoji
# cache, and keeps what that cache then holds in OUT. The game reads them there as
# it reads its cache, so a first start needs no librsvg and its libraries.
#
#   cmake -DGAME=<the game> -DOUT=<pictures folder> -DWORK=<scratch folder> -P first_start_pictures.cmake
#
# A game that cannot draw them (no librsvg) leaves OUT empty: the start draws from
# the font and then from librsvg, as without these pictures.
foreach(required GAME OUT WORK)
  if(NOT ${required})
    message(FATAL_ERROR "first_start_pictures: ${required} is not set")
  endif()
endforeach()

# Old pictures would be taken from OUT rather than drawn into the cache.
file(REMOVE_RECURSE ${OUT} ${WORK})
file(MAKE_DIRECTORY ${OUT} ${WORK}/cache ${WORK}/config ${WORK}/data)

set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_FRAMEBUFFER_ACCELERATION} 0)
set(ENV{SDL_VIDEO_EGL_DRIVER} none)
set(ENV{SDL_AUDIODRIVER} dummy)
set(ENV{XDG_CACHE_HOME} ${WORK}/cache)
set(ENV{XDG_CONFIG_HOME} ${WORK}/config)
# Three seconds of the start screen: its pictures are drawn well within the first.
execute_process(COMMAND ${GAME} --frames 180 --data-dir ${WORK}/data
  RESULT_VARIABLE played OUTPUT_QUIET ERROR_VARIABLE said)
if(NOT played EQUAL 0)
  message(WARNING "first_start_pictures: the game could not play its start screen (${played}): ${said}")
endif()

file(GLOB pictures ${WORK}/cache/sidethink/emoji/*.px)
if(pictures)
  file(COPY ${pictures} DESTINATION ${OUT})
endif()
list(LENGTH pictures count)
message(STATUS "first start pictures: ${count} emoji pictures drawn for the start screen")
file(REMOVE_RECURSE ${WORK})
