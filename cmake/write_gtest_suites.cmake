# Writes OUTPUT, a ctest file with one test for each test suite of TEST_PROGRAM
# (see gtest_suites.cmake). A program that cannot list its tests fails the build,
# saying what it printed.
execute_process(COMMAND ${TEST_PROGRAM} --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "${TEST_PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${listing_errors}")
endif()

# A suite's line starts in the first column ("Suite." or "Prefix/Suite/0.  # TypeParam = ..."),
# its tests' lines are indented under it.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(content "")
set(suites 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ]+)\\.( |$)")
    set(suite ${CMAKE_MATCH_1})
    string(APPEND content
      "add_test([==[${suite}]==] [==[${TEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n")
    math(EXPR suites "${suites} + 1")
  endif()
endforeach()
if(suites EQUAL 0)
  message(FATAL_ERROR "${TEST_PROGRAM} lists no test suite:\n${listing}")
endif()
file(WRITE ${OUTPUT} "${content}")
