# Draws the window's icon afresh and compares it with the one kept in the content.
execute_process(COMMAND ${RENDER} ${SVG} 128 ${OUT} RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "render_icon could not draw ${SVG}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${KEPT} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  message(FATAL_ERROR "${KEPT} is not the drawing of ${SVG}; draw it again with: render_icon ${SVG} 128 ${KEPT}")
endif()
