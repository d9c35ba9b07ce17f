# Registers a test program with ctest one test suite a process, rather than one test
# a process as gtest_discover_tests does. Under the sanitizers starting the test
# program costs more than most of its tests, so the sanitizer builds run each suite
# in one go; the other builds keep one process a test, which also shows that every
# test passes on its own.
#
# The suites are listed once the program is built (the program lists them itself),
# and each becomes a ctest test named after the suite, running its tests in the
# program's own order.
function(sidethink_add_gtest_suites target)
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DTEST_PROGRAM=$<TARGET_FILE:${target}> -DOUTPUT=${suites_file}
      -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/write_gtest_suites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  file(WRITE ${include_file}
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
