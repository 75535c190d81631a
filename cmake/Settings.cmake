# Settings of the build. The program reads them from the generated header <build_settings.h>.
set(TALLISKO_PACKAGE_HOST "localhost:8443" CACHE STRING "host[:port] of the HTTPS package server")
set(TALLISKO_ANALYTICS_HOST "localhost" CACHE STRING "host of the analytics collector")
set(TALLISKO_PACKAGE_PASSWORD "pemrostadik" CACHE STRING "password of the package zip")
# Secret: the default pass phrase of the RC4-enciphered text files. Keep it out of logs and messages.
set(TALLISKO_RC4_PASSPHRASE "tPxVaRzQeM" CACHE STRING "default pass phrase of the enciphered text files (secret)")
mark_as_advanced(TALLISKO_RC4_PASSPHRASE)
set(TALLISKO_TRUST_ANCHORS "" CACHE FILEPATH
  "PEM file of the only CAs HTTPS requests trust; empty: the Windows certificate store")
option(TALLISKO_TEST_TRUST "make the test certificates and trust the test CA (tests and demo)" ON)

# Folder of the loopback peers: certificates, served files, received events.
set(TALLISKO_PEERS_DIR ${CMAKE_BINARY_DIR}/peers)
if(TALLISKO_TEST_TRUST AND NOT TALLISKO_TRUST_ANCHORS)
  execute_process(COMMAND ${CMAKE_SOURCE_DIR}/tests/peers/make-certs.sh ${TALLISKO_PEERS_DIR}/certs
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "could not make the test certificates")
  endif()
  set(TALLISKO_TRUST_ANCHORS ${TALLISKO_PEERS_DIR}/certs/testca.pem CACHE FILEPATH "" FORCE)
endif()

set(TALLISKO_TRUST_ANCHORS_PEM "")
if(TALLISKO_TRUST_ANCHORS)
  file(READ ${TALLISKO_TRUST_ANCHORS} TALLISKO_TRUST_ANCHORS_PEM)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TALLISKO_TRUST_ANCHORS})
endif()
configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(tallisko_settings INTERFACE)
target_include_directories(tallisko_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
