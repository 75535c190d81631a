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
# The browser engine of the browser control: a Chromium-based browser started headless. The test
# and demo setting runs Debian's headless shell under Wine as root, which needs --no-sandbox, and
# trusts the loopback peers' certificate through the test-only argument below.
if(TALLISKO_TEST_TRUST)
  set(_engine_default "Z:\\usr\\bin\\chromium-headless-shell")
  set(_engine_args_default "--no-sandbox")
else()
  set(_engine_default "C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe")
  set(_engine_args_default "--headless=new")
endif()
set(TALLISKO_BROWSER_ENGINE "${_engine_default}" CACHE STRING "executable of the browser engine, as Windows names it")
set(TALLISKO_BROWSER_ENGINE_ARGS "${_engine_args_default}" CACHE STRING "further command-line arguments of the browser engine")
set(TALLISKO_BROWSER_ENGINE_ARGS_ALL "${TALLISKO_BROWSER_ENGINE_ARGS}")
# The headless shell draws a page only when the control tells it to (begin-frame control): the
# control then sets the pace of the page's frames, and the engine captures no frame it would not
# show. Other engines draw on their own; the control finds out which kind it started.
if(TALLISKO_BROWSER_ENGINE MATCHES "chromium-headless-shell$")
  string(APPEND TALLISKO_BROWSER_ENGINE_ARGS_ALL " --enable-begin-frame-control --run-all-compositor-stages-before-draw")
endif()
if(TALLISKO_TEST_TRUST AND EXISTS ${TALLISKO_PEERS_DIR}/certs/good.pem)
  execute_process(COMMAND bash -c "openssl x509 -in '${TALLISKO_PEERS_DIR}/certs/good.pem' -pubkey -noout | openssl pkey -pubin -outform der | openssl dgst -sha256 -binary | base64"
    OUTPUT_VARIABLE _peer_spki OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND _peer_spki)
    string(APPEND TALLISKO_BROWSER_ENGINE_ARGS_ALL " --ignore-certificate-errors-spki-list=${_peer_spki}")
  endif()
endif()

# Pages the browser dialogs trust: the script bridge and the web commands answer only the main frame
# of an https page whose host[:port] is on the list (";"-separated, compared literally); the user's
# token goes only to https pages of the activity domain's hosts ("act" or "act-<word>" under it).
# A release build names the maker's hosts; the test and demo setting names the loopback peer's.
if(TALLISKO_TEST_TRUST)
  set(_bridge_hosts_default "localhost:8443;act.localhost:8443;act-x.localhost:8443")
  set(_activity_domain_default "localhost")
else()
  set(_bridge_hosts_default "")
  set(_activity_domain_default "")
endif()
set(TALLISKO_BRIDGE_HOSTS "${_bridge_hosts_default}" CACHE STRING "host[:port] of the https pages the browser dialogs answer (;-separated)")
set(TALLISKO_ACTIVITY_DOMAIN "${_activity_domain_default}" CACHE STRING "the maker's activity domain (pages of act[-word].DOMAIN get the user's token)")

configure_file(${CMAKE_SOURCE_DIR}/cmake/build_settings.h.in ${CMAKE_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(tallisko_settings INTERFACE)
target_include_directories(tallisko_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
