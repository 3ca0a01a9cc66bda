# pelmora_include_root(OUT FOLDER SOURCE_DIR): the include root of one module, a folder of the
# build that holds only a link FOLDER -> SOURCE_DIR, so that "FOLDER/file.h" is found through it
# and nothing else is. A target that does not link a module therefore cannot include it, however
# the path is spelled; tools/check_layers.py says the same of the sources.
function(pelmora_include_root out folder source_dir)
  set(root ${CMAKE_BINARY_DIR}/include-roots/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${source_dir} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# pelmora_module(NAME DEPS...): a static library made of every .cpp of the current
# source folder, so that adding a file to a module needs no edit here. Its include root
# (its own folder) goes to whatever links it, with those of the modules it links.
function(pelmora_module name)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  pelmora_include_root(root ${folder} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# pelmora_network_sources(OUT SOURCES...): the sources among SOURCES that start the loopback
# FTP, SFTP, WebDAV or web server of the tests (they include support/ftp_test_server.h,
# vsftpd_test_server.h, sftp_test_server.h, webdav_test_server.h or http_test_server.h).
function(pelmora_network_sources out)
  set(found)
  foreach(source ${ARGN})
    file(STRINGS ${source} includes REGEX "^#include \"support/(ftp|vsftpd|sftp|webdav|http)_test_server\\.h\"")
    if(includes)
      list(APPEND found ${source})
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# pelmora_test(NAME LIBS... [LABELS LABEL...]): one GoogleTest executable made of every .cpp
# of the current test folder, registered with CTest test by test under the labels given
# (default: core), one such program per folder. The test suites of the files that start the
# loopback FTP server carry the label "network" too, so that a quick run can leave them out.
function(pelmora_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS")
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    message(FATAL_ERROR "pelmora_test(${name}): no .cpp file in ${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  if(NOT arg_LABELS)
    set(arg_LABELS core)
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} pelmora_test_support GTest::gtest_main GTest::gmock)

  # The suites of the network files, as a GoogleTest filter ("Suite.*" and, for suites made
  # with INSTANTIATE_TEST_SUITE_P, "*/Suite.*").
  pelmora_network_sources(network_sources ${sources})
  set(network_filter)
  foreach(source ${network_sources})
    file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\( *[A-Za-z0-9_]+")
    foreach(line ${lines})
      string(REGEX REPLACE "^[A-Z_]+\\( *([A-Za-z0-9_]+).*" "\\1" suite "${line}")
      list(APPEND network_filter "${suite}.*" "*/${suite}.*")
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES network_filter)
  list(JOIN network_filter ":" network_filter)
  # The labels go on the folder, so that they reach every test found in the program (and any
  # other test of the folder); the network suites add their own.
  set_property(DIRECTORY APPEND PROPERTY LABELS ${arg_LABELS})
  if(network_filter)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${network_filter}"
                         TEST_LIST ${name}_network_tests PROPERTIES LABELS network)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${network_filter}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
