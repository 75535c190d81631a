# Read by CTest once a test program's tests are discovered (see tallisko_add_test): a program whose
# listing named no test fails the run with a test of its own, rather than leaving its area empty.
#   tallisko_require_listed_tests(TARGET LABEL)   reads the list ${TARGET}_TESTS
function(tallisko_require_listed_tests target label)
  if(NOT ${target}_TESTS)
    add_test(${target}.ListsItsTests /bin/sh -c
      "echo '${target} listed no test: the program has none, or its listing ended early'; exit 1")
    set_tests_properties(${target}.ListsItsTests PROPERTIES LABELS ${label})
  endif()
endfunction()
