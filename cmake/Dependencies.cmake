# Every outside library that vorntext builds against is found here, and only here.
# A missing one stops the configuration with the Debian package that brings it;
# scripts/setup.sh installs them all. The Windows build (scripts/windows.sh) finds
# them in VORNTEXT_WINDOWS_PREFIX instead: see WindowsDependencies.cmake.

function(vorntext_require found what package)
  if(NOT ${found})
    message(FATAL_ERROR "vorntext needs ${what}: install the Debian package ${package} (scripts/setup.sh installs every dependency)")
  endif()
endfunction()

# The kernel's toolkits, from cmake/occt-toolkits.txt: VORNTEXT_OCCT_LIBS, those
# vorntext calls; VORNTEXT_OCCT_STATIC_NEEDS, what they need in a static build.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/occt-toolkits.txt" toolkit_lines REGEX "^(called|needed) ")
foreach(line IN LISTS toolkit_lines)
  string(REPLACE " " ";" toolkits "${line}")
  list(POP_FRONT toolkits kind)
  if(kind STREQUAL "called")
    set(VORNTEXT_OCCT_LIBS ${toolkits})
  else()
    set(VORNTEXT_OCCT_STATIC_NEEDS ${toolkits})
  endif()
endforeach()

if(WIN32)
  include(WindowsDependencies)
  return()
endif()

# The config file states an exact version only; 7.6 is the first release with the font
# calls the tool makes (FindAndInit with a strictness level, BoundingBox with alignments).
find_package(OpenCASCADE QUIET)
vorntext_require(OpenCASCADE_FOUND "Open CASCADE 7.6 or later (and its TBB dependency)"
  "libocct-*-dev and libtbb-dev")
if(OpenCASCADE_VERSION VERSION_LESS 7.6)
  message(FATAL_ERROR "vorntext needs Open CASCADE 7.6 or later, found ${OpenCASCADE_VERSION}")
endif()
foreach(tk IN LISTS VORNTEXT_OCCT_LIBS)
  if(NOT TARGET ${tk})
    message(FATAL_ERROR "vorntext needs the Open CASCADE toolkit ${tk}: install libocct-*-dev")
  endif()
endforeach()
add_library(vorntext_occt INTERFACE)
target_link_libraries(vorntext_occt INTERFACE ${VORNTEXT_OCCT_LIBS})
target_include_directories(vorntext_occt SYSTEM INTERFACE ${OpenCASCADE_INCLUDE_DIR})

# Which installed font covers a script (the kernel's fallback fonts), and which file a
# font name is.
find_package(Fontconfig QUIET)
vorntext_require(Fontconfig_FOUND "fontconfig" "libfontconfig-dev")
# How the kernel's font manager names a font file's faces, read as it reads them.
find_package(Freetype QUIET)
vorntext_require(FREETYPE_FOUND "FreeType" "libfreetype-dev")

# Where a font puts each glyph of a run: its GPOS kerning and marks (HarfBuzz).
find_package(harfbuzz CONFIG QUIET)
vorntext_require(harfbuzz_FOUND "HarfBuzz" "libharfbuzz-dev")

# Polygon validity of the written loops (header-only).
find_package(Boost 1.74 QUIET)
vorntext_require(Boost_FOUND "Boost.Geometry" "libboost-dev")

# A replaced macro keeps its access control list (libacl).
find_path(ACL_INCLUDE_DIR sys/acl.h)
find_library(ACL_LIBRARY acl)
if(ACL_INCLUDE_DIR AND ACL_LIBRARY)
  set(ACL_FOUND TRUE)
endif()
vorntext_require(ACL_FOUND "libacl" "libacl1-dev")
add_library(Acl::Acl INTERFACE IMPORTED)
target_include_directories(Acl::Acl SYSTEM INTERFACE "${ACL_INCLUDE_DIR}")
target_link_libraries(Acl::Acl INTERFACE "${ACL_LIBRARY}")

# The fill of a glyph's contours under its font's filling rule (Clipper).
find_path(POLYCLIPPING_INCLUDE_DIR clipper.hpp PATH_SUFFIXES polyclipping)
find_library(POLYCLIPPING_LIBRARY polyclipping)
if(POLYCLIPPING_INCLUDE_DIR AND POLYCLIPPING_LIBRARY)
  set(POLYCLIPPING_FOUND TRUE)
endif()
vorntext_require(POLYCLIPPING_FOUND "Clipper" "libpolyclipping-dev")
add_library(Polyclipping::Polyclipping INTERFACE IMPORTED)
target_include_directories(Polyclipping::Polyclipping SYSTEM INTERFACE "${POLYCLIPPING_INCLUDE_DIR}")
target_link_libraries(Polyclipping::Polyclipping INTERFACE "${POLYCLIPPING_LIBRARY}")

find_package(fmt QUIET)
vorntext_require(fmt_FOUND "fmt" "libfmt-dev")
find_package(spdlog QUIET)
vorntext_require(spdlog_FOUND "spdlog" "libspdlog-dev")

if(VORNTEXT_TESTS)
  find_package(GTest QUIET)
  vorntext_require(GTest_FOUND "GoogleTest" "libgtest-dev")
endif()
if(VORNTEXT_BENCH)
  find_package(benchmark QUIET)
  vorntext_require(benchmark_FOUND "Google Benchmark" "libbenchmark-dev")
endif()
