# Included by ctest (from the file _vsm_test_suites writes for each test executable)
# with EXE, WORKDIR, OUT, SLOW_SUITES, TIMEOUTS and DEFAULT_TIMEOUT set: lists the GoogleTest suites of the executable and
# writes a ctest entry for each suite into OUT, which the caller then includes.
# A suite's cases share its process: a skipped case counts as passed, as in gtest.
# Each entry's timeout is DEFAULT_TIMEOUT seconds, or those TIMEOUTS gives its
# suite ("Suite=seconds"): a hang fails in minutes, naming the suite.
#
# One process per suite, not per case: a Qt test process takes about a tenth of a
# second to start, and most cases run in a few milliseconds.
execute_process(COMMAND "${EXE}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKDIR}"
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
get_filename_component(exe_name "${EXE}" NAME)
if(NOT status EQUAL 0)
  # A failing entry that repeats the listing, so that the failure shows in the run.
  file(WRITE "${OUT}" "add_test([==[${exe_name}_LISTING]==] [==[${EXE}]==] --gtest_list_tests)\n"
    "set_tests_properties([==[${exe_name}_LISTING]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
  return()
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # "Suite.", "Prefix/Suite.", "Suite/0.  # TypeParam = ..."; case lines start with spaces.
  if(line MATCHES "^([^ #][^ ]*)\\.( |$)")
    list(APPEND suites "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)

set(content "# Written by GTestSuites.cmake from ${exe_name} --gtest_list_tests\n")
foreach(suite IN LISTS suites)
  if(suite MATCHES "^DISABLED_")
    continue()
  endif()
  string(APPEND content
    "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${suite}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
  set(timeout "${DEFAULT_TIMEOUT}")
  foreach(pair IN LISTS TIMEOUTS)
    string(FIND "${pair}" "=" equals REVERSE)
    string(SUBSTRING "${pair}" 0 ${equals} named)
    if(named STREQUAL suite)
      math(EXPR equals "${equals} + 1")
      string(SUBSTRING "${pair}" ${equals} -1 timeout)
    endif()
  endforeach()
  if(timeout)
    string(APPEND content "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${timeout})\n")
  endif()
  list(FIND SLOW_SUITES "${suite}" slow_at) # no IN_LIST: ctest reads this without policies set
  if(slow_at GREATER -1)
    string(APPEND content "set_tests_properties([==[${suite}]==] PROPERTIES COST 10000)\n")
  endif()
endforeach()
file(WRITE "${OUT}" "${content}")
