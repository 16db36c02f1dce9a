# Run by CTest (see gtest_suites.cmake): writes one add_test per suite of a test program into list_file.
function(glimmer_list_gtest_suites program list_file prefix environment)
  # The list is made again when the program or the including file (a new configuration) is newer.
  if(EXISTS "${list_file}" AND NOT "${program}" IS_NEWER_THAN "${list_file}"
     AND NOT "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${list_file}")
    return()
  endif()
  if(NOT EXISTS "${program}")
    # Not built: one test that fails and says so, rather than no tests at all.
    file(WRITE "${list_file}" "add_test([==[${prefix}.NOT_BUILT]==] [==[${program}]==])\n")
    return()
  endif()
  execute_process(COMMAND "${program}" --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE result
                  ERROR_VARIABLE errors TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${errors}")
  endif()
  # Printed parameters may hold any character; only the suite lines (unindented, ending in a dot) are read.
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "[" "" listing "${listing}")
  string(REPLACE "]" "" listing "${listing}")
  string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n#]*\\." suites "${listing}")
  set(content "")
  foreach(suite IN LISTS suites)
    string(STRIP "${suite}" suite)
    string(REGEX REPLACE "\\.$" "" suite "${suite}")
    if(suite MATCHES "^Running main")
      continue()
    endif()
    string(APPEND content
      "add_test([==[${prefix}.${suite}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${prefix}.${suite}]==] PROPERTIES ENVIRONMENT [==[${environment}]==])\n")
  endforeach()
  file(WRITE "${list_file}" "${content}")
endfunction()
