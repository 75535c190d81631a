# Libraries from the prefix that scripts/bootstrap cross-builds (see scripts/lib/build-deps.sh).
if(NOT TALLISKO_PREFIX)
  message(FATAL_ERROR "TALLISKO_PREFIX is not set: run scripts/bootstrap, then configure through scripts/build")
endif()
list(APPEND CMAKE_PREFIX_PATH ${TALLISKO_PREFIX})

set(ZLIB_USE_STATIC_LIBS ON)      # else FindZLIB takes the import library of zlib1.dll
find_package(ZLIB REQUIRED)
find_package(CURL CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(GTest CONFIG REQUIRED)

add_library(minizip STATIC IMPORTED GLOBAL)
set_target_properties(minizip PROPERTIES IMPORTED_LOCATION ${TALLISKO_PREFIX}/lib/libminizip.a
  INTERFACE_INCLUDE_DIRECTORIES ${TALLISKO_PREFIX}/include INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)
add_library(cryptopp STATIC IMPORTED GLOBAL)
set_target_properties(cryptopp PROPERTIES IMPORTED_LOCATION ${TALLISKO_PREFIX}/lib/libcrypto++.a
  INTERFACE_INCLUDE_DIRECTORIES ${TALLISKO_PREFIX}/include INTERFACE_LINK_LIBRARIES "ws2_32;bcrypt;advapi32")
add_library(lua54 STATIC IMPORTED GLOBAL)
set_target_properties(lua54 PROPERTIES IMPORTED_LOCATION ${TALLISKO_PREFIX}/lib/liblua5.4.a
  INTERFACE_INCLUDE_DIRECTORIES ${TALLISKO_PREFIX}/include)
add_library(fmt_header INTERFACE)
target_include_directories(fmt_header SYSTEM INTERFACE ${TALLISKO_PREFIX}/include)
target_compile_definitions(fmt_header INTERFACE FMT_HEADER_ONLY)
