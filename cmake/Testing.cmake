# Tests are Windows executables run through Wine (scripts/lib/run-test-program).
# Labels: unit (no window, no network), net (loopback peers, no window), gui (needs the X display),
# e2e (whole program against real peers).
include(GoogleTest)

set(TALLISKO_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
add_test(NAME peers.up COMMAND ${CMAKE_SOURCE_DIR}/tests/peers/peers-up.sh ${TALLISKO_PEERS_DIR} ${TALLISKO_PACKAGE_DIR})
set_tests_properties(peers.up PROPERTIES FIXTURES_SETUP peers TIMEOUT 960)
add_test(NAME peers.down COMMAND ${CMAKE_SOURCE_DIR}/tests/peers/peers-down.sh ${TALLISKO_PEERS_DIR})
set_tests_properties(peers.down PROPERTIES FIXTURES_CLEANUP peers)

# tallisko_add_test(TARGET LABEL unit|net|gui|e2e SOURCES ... [LIBS ...] [FIXTURES ...] [LOCKS ...]
#                   [ENVIRONMENT ...] [PROPERTIES ...])
# FIXTURES: further CTest fixtures the tests need besides the loopback peers (which every test but
# a unit test needs). LOCKS: resources the tests use alone (CTest RESOURCE_LOCK); gui and e2e tests
# always hold "desktop": windows, the mouse and the keyboard focus are shared by every program on
# the one screen. ENVIRONMENT: NAME=VALUE settings of the tests' environment. PROPERTIES values
# must be single words.
function(tallisko_add_test target)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;FIXTURES;LOCKS;ENVIRONMENT;PROPERTIES" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  # Through Wine; passes only when the program ran its tests to the end (see the script).
  set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/lib/run-test-program)
  target_link_libraries(${target} PRIVATE tallisko_test_support GTest::gtest ${T_LIBS})
  set(props LABELS ${T_LABEL} TIMEOUT 300)
  set(fixtures ${T_FIXTURES})
  if(NOT T_LABEL STREQUAL "unit")
    list(APPEND fixtures peers)
  endif()
  set(locks ${T_LOCKS})
  if(T_LABEL STREQUAL "gui" OR T_LABEL STREQUAL "e2e")
    list(APPEND locks desktop)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ${props} ${T_PROPERTIES})
  # Test discovery flattens its property list, so list values cannot pass through it; this file,
  # read by CTest after the discovered tests are defined, sets them. It also fails the run when the
  # program listed no test.
  set(lists "")
  if(fixtures)
    string(APPEND lists " FIXTURES_REQUIRED \"${fixtures}\"")
  endif()
  if(locks)
    string(APPEND lists " RESOURCE_LOCK \"${locks}\"")
  endif()
  if(T_ENVIRONMENT)
    string(APPEND lists " ENVIRONMENT \"${T_ENVIRONMENT}\"")
  endif()
  set(extra ${CMAKE_CURRENT_BINARY_DIR}/${target}_list_properties.cmake)
  file(WRITE ${extra} "include(${CMAKE_SOURCE_DIR}/cmake/TestsListed.cmake)\n"
    "tallisko_require_listed_tests(${target} ${T_LABEL})\n")
  if(lists)
    file(APPEND ${extra} "if(${target}_TESTS)\n"
      "  set_tests_properties(\${${target}_TESTS} PROPERTIES${lists})\n"
      "endif()\n")
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${extra})
endfunction()
