# One CTest test per GoogleTest suite. Most cases take a few milliseconds, while a process of a sanitized test
# program takes a good part of a second to start and load its assets: run as one process per case, the tests
# spent most of their time starting. A suite's cases run in one process, in their order.
#
# The suites are listed when CTest starts (as gtest_discover_tests' PRE_TEST mode does), so that building a test
# program never runs it; the list is kept until the program changes.
function(glimmer_gtest_suites target)
  cmake_parse_arguments(arg "" "PREFIX" "ENVIRONMENT" ${ARGN})
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gtest_suites_list.cmake]==])
glimmer_list_gtest_suites([==[$<TARGET_FILE:${target}>]==] [==[${list_file}]==] [==[${arg_PREFIX}]==] [==[${arg_ENVIRONMENT}]==])
include([==[${list_file}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
