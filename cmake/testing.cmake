# Test registration: every test is registered through one of these two
# functions, with its labels (cmake/test_labels.cmake), so that `ctest -L
# unit`, `ctest -L host` or `ctest -L e2e -L present` picks a part of the suite:
#   keldoran_add_gtest(test_host_user LABELS unit host)
#   keldoran_add_test(e2e_board_test LABELS e2e present COMMAND bash board_test.sh)
# The suite's test_labels names any test that carries too few.
include(${CMAKE_CURRENT_LIST_DIR}/test_labels.cmake)

function(_keldoran_check_test_labels name labels)
  keldoran_test_labels_missing("${labels}" missing)
  if(missing)
    message(FATAL_ERROR "test ${name} needs ${missing}; its labels: ${labels}")
  endif()
endfunction()

# keldoran_add_gtest(<program> LABELS <label>... [ENVIRONMENT <VAR=value>...])
# Registers each case of a GoogleTest program as <program>.<Suite>.<Case>,
# run from the build tree with KELDORAN_BUILD_DIR set.
function(keldoran_add_gtest program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;ENVIRONMENT")
  _keldoran_check_test_labels(${program} "${arg_LABELS}")
  gtest_discover_tests(${program} TEST_PREFIX "${program}." DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY "${CMAKE_BINARY_DIR}" TEST_LIST ${program}_TESTS)
  # gtest_discover_tests hands its PROPERTIES on one word at a time, which
  # splits a list of labels; so the labels and the environment are set by a
  # script of our own that ctest reads after the discovered cases.
  set(environment "KELDORAN_BUILD_DIR=${CMAKE_BINARY_DIR}" ${arg_ENVIRONMENT})
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${program}_labels.cmake")
  file(WRITE "${script}"
       "foreach(test IN LISTS ${program}_TESTS)\n"
       "  set_tests_properties(\"\${test}\" PROPERTIES LABELS [==[${arg_LABELS}]==]\n"
       "                       ENVIRONMENT [==[${environment}]==])\n"
       "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()

# keldoran_add_test(<name> LABELS <label>... COMMAND <command> <arg>...
#                   [TIMEOUT <seconds>] [ENVIRONMENT <VAR=value>...]
#                   [PROPERTIES <property> <value>...])
# A test of its own, a script or a program. Exit status 77 means skipped
# (a tool the test needs is not installed).
function(keldoran_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LABELS;COMMAND;ENVIRONMENT;PROPERTIES")
  _keldoran_check_test_labels(${name} "${arg_LABELS}")
  if(NOT arg_COMMAND)
    message(FATAL_ERROR "test ${name}: no COMMAND")
  endif()
  add_test(NAME ${name} COMMAND ${arg_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${arg_LABELS}" SKIP_RETURN_CODE 77)
  if(arg_TIMEOUT)
    set_tests_properties(${name} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_ENVIRONMENT)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${arg_ENVIRONMENT}")
  endif()
  if(arg_PROPERTIES)
    set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})
  endif()
endfunction()
