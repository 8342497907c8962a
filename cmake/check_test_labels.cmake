# Names every test of a build tree that lacks a kind or a layer label: one
# registered past keldoran_add_test and keldoran_add_gtest, or a discovered
# case the labels did not reach.
#   cmake -DCTEST=ctest -DBUILD_DIR=build-test -P check_test_labels.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/test_labels.cmake)

set(unlabelled 0)
foreach(group KINDS LAYERS)
  list(JOIN KELDORAN_TEST_${group} "|" labels)
  list(JOIN KELDORAN_TEST_${group} ", " shown)
  # The tests that carry none of the group's labels.
  execute_process(COMMAND "${CTEST}" --test-dir "${BUILD_DIR}" -N -LE "^(${labels})$"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest could not list the tests: ${errors}")
  endif()
  string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listing}")
  foreach(test IN LISTS tests)
    string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
    message("${name} has none of the labels ${shown}")
    math(EXPR unlabelled "${unlabelled} + 1")
  endforeach()
endforeach()
if(unlabelled GREATER 0)
  message(FATAL_ERROR "tests lack labels: register them with keldoran_add_test or "
                      "keldoran_add_gtest (cmake/testing.cmake)")
endif()
