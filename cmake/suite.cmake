# A shipped program: lands in build/bin under its lower-case name, linked as
# SUITE_PROGRAM_LINK says.
function(suite_program name)
  cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  suite_link_as_program(${name})
endfunction()

function(suite_link_as_program name)
  if(SUITE_PROGRAM_LINK STREQUAL "static-pie")
    target_link_options(${name} PRIVATE -static-pie)
  elseif(SUITE_PROGRAM_LINK STREQUAL "static-runtime")
    target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()

# A GoogleTest executable: lands in build/tests, knows where the programs are.
function(suite_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} testsupport GTest::gtest GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_TEST_DIR})
  target_compile_definitions(${name} PRIVATE SUITE_BIN_DIR="${SUITE_BIN_DIR}"
                             SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Every tests/*_test.cpp of a folder becomes one test executable
# <prefix>_<stem>, linked with the given libraries.
function(suite_tests_from_folder prefix)
  cmake_parse_arguments(F "" "" "LIBS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp)
  foreach(src ${test_sources})
    get_filename_component(stem ${src} NAME_WE)
    suite_test(${prefix}_${stem} SOURCES ${src} LIBS ${F_LIBS})
  endforeach()
endfunction()
