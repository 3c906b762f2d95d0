# The one way a test is declared: a GoogleTest executable linked to the libraries it
# names, registered with CTest case by case, run in the test folder so that fixtures
# are found by relative path. Every test may run the two programs: their paths are
# compiled in, and they are built first.
include(GoogleTest)

function(vorntext_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VORNTEXT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}"
    VORNTEXT_BINARY="$<TARGET_FILE:vorntext>"
    VORNTEXT_PREVIEW_BINARY="$<TARGET_FILE:vorntext-preview>")
  add_dependencies(${name} vorntext vorntext-preview)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
endfunction()
