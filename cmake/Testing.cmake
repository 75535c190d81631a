# Tests are Windows executables run through Wine (CMAKE_CROSSCOMPILING_EMULATOR).
# Labels: unit (no window, no network), net (loopback peers, no window), gui (needs the X display),
# e2e (whole program against real peers).
include(GoogleTest)

set(TALLISKO_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
add_test(NAME peers.up COMMAND ${CMAKE_SOURCE_DIR}/tests/peers/peers-up.sh ${TALLISKO_PEERS_DIR} ${TALLISKO_PACKAGE_DIR})
set_tests_properties(peers.up PROPERTIES FIXTURES_SETUP peers TIMEOUT 960)
add_test(NAME peers.down COMMAND ${CMAKE_SOURCE_DIR}/tests/peers/peers-down.sh ${TALLISKO_PEERS_DIR})
set_tests_properties(peers.down PROPERTIES FIXTURES_CLEANUP peers)

# tallisko_add_test(TARGET LABEL unit|net|gui|e2e SOURCES ... [LIBS ...] [PROPERTIES ...])
function(tallisko_add_test target)
  cmake_parse_arguments(T "" "LABEL" "SOURCES;LIBS;PROPERTIES" ${ARGN})
  add_executable(${target} ${T_SOURCES})
  target_link_libraries(${target} PRIVATE tallisko_test_support GTest::gtest ${T_LIBS})
  set(props LABELS ${T_LABEL} TIMEOUT 300)
  if(NOT T_LABEL STREQUAL "unit")
    list(APPEND props FIXTURES_REQUIRED peers)
  endif()
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ${props} ${T_PROPERTIES})
endfunction()
