# The one way a test is declared: a GoogleTest executable linked to the libraries it
# names, registered with CTest case by case, run in the test folder. Every test may run
# the two programs: they are built first, and their paths are compiled into
# TestSupport.cpp (test::kBinary), so that no other test object holds a path of the
# build and the compiler cache serves them to any clone.
#
# In the Windows build the tests are Windows programs too, run under Wine as CMake's
# cross-compiling emulator. Paths compiled into them are the Linux paths seen through
# Wine's drive Z:, and each executable is one CTest test (starting Wine once per case
# would cost more than the cases).
include(GoogleTest)

if(CMAKE_CROSSCOMPILING AND WIN32)
  set(VORNTEXT_HOST_DRIVE "Z:")
else()
  set(VORNTEXT_HOST_DRIVE "")
endif()

# Test code is built for speed of building: it does little work itself (the product's
# objects it calls are built as shipped), and unoptimised it compiles about three times
# faster. Not for Windows: there each inline function of an unoptimised object stands in
# a section of its own, and MinGW's linker took 34 s for a test program of such objects
# against 5 s optimised, where the compiler cache serves the objects and never a link.
function(vorntext_test_code target)
  if(NOT MINGW)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

function(vorntext_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  vorntext_test_code(${name})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_dependencies(${name} vorntext vorntext-preview)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  else()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
