# The outside libraries of the Windows build, all from VORNTEXT_WINDOWS_PREFIX, which
# scripts/windows.sh fills: Open CASCADE, FreeType and HarfBuzz built static for Windows,
# GoogleTest built for Windows, and the header-only fmt, spdlog and Boost headers of
# the Debian machine (linked into its include folder, so that no other header of the
# machine is seen). Programs link everything statically: they need no DLL but the
# system's.
if(NOT VORNTEXT_WINDOWS_PREFIX OR NOT EXISTS "${VORNTEXT_WINDOWS_PREFIX}/lib/cmake/opencascade/OpenCASCADEConfig.cmake")
  message(FATAL_ERROR "the Windows build needs VORNTEXT_WINDOWS_PREFIX with Open CASCADE for Windows: run scripts/windows.sh")
endif()
set(prefix "${VORNTEXT_WINDOWS_PREFIX}")

find_package(OpenCASCADE CONFIG REQUIRED PATHS "${prefix}/lib/cmake/opencascade" NO_DEFAULT_PATH)
foreach(tk IN LISTS VORNTEXT_OCCT_LIBS VORNTEXT_OCCT_STATIC_NEEDS)
  if(NOT TARGET ${tk})
    message(FATAL_ERROR "the Windows build needs the Open CASCADE toolkit ${tk}: run scripts/windows.sh")
  endif()
endforeach()
add_library(vorntext_occt INTERFACE)
# The static toolkits record none of their own dependencies: every toolkit they need
# is named, in one group that the linker scans until it is complete, then FreeType and
# the Windows libraries the kernel calls.
string(JOIN "," link_group ${VORNTEXT_OCCT_LIBS} ${VORNTEXT_OCCT_STATIC_NEEDS} "${prefix}/lib/libfreetype.a")
target_link_libraries(vorntext_occt INTERFACE "$<LINK_GROUP:RESCAN,${link_group}>"
  ole32 windowscodecs advapi32 gdi32 user32 ws2_32 wsock32 psapi winmm)
# The config file names its folders as they were at installation; the cache may have moved.
target_include_directories(vorntext_occt SYSTEM INTERFACE "${prefix}/include/opencascade")
# OCCT_STATIC_BUILD: no DLL import declarations; _USE_MATH_DEFINES: the kernel's headers
# use M_PI, which MinGW hides under strict C++17.
target_compile_definitions(vorntext_occt INTERFACE OCCT_STATIC_BUILD _USE_MATH_DEFINES)

# FreeType itself, for reading font files as the kernel's font manager reads them: its
# headers; the library is linked in the kernel's group above.
add_library(Freetype::Freetype INTERFACE IMPORTED)
target_include_directories(Freetype::Freetype SYSTEM INTERFACE "${prefix}/include/freetype2")
target_link_libraries(Freetype::Freetype INTERFACE vorntext_occt)

# Clipper, built static for Windows from Debian's source (scripts/windows.sh).
add_library(Polyclipping::Polyclipping INTERFACE IMPORTED)
target_include_directories(Polyclipping::Polyclipping SYSTEM INTERFACE "${prefix}/include/polyclipping")
target_link_libraries(Polyclipping::Polyclipping INTERFACE "${prefix}/lib/libpolyclipping.a")

# HarfBuzz, built static for Windows from Debian's source (scripts/windows.sh); it calls
# FreeType, linked after it in the kernel's group.
add_library(harfbuzz::harfbuzz INTERFACE IMPORTED)
target_include_directories(harfbuzz::harfbuzz SYSTEM INTERFACE "${prefix}/include/harfbuzz")
target_link_libraries(harfbuzz::harfbuzz INTERFACE "${prefix}/lib/libharfbuzz.a" vorntext_occt)

add_library(vorntext_windows_headers INTERFACE)
target_include_directories(vorntext_windows_headers SYSTEM INTERFACE "${prefix}/include")
add_library(fmt::fmt INTERFACE IMPORTED)
target_link_libraries(fmt::fmt INTERFACE vorntext_windows_headers)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_FMT_EXTERNAL)
add_library(Boost::headers INTERFACE IMPORTED)
target_link_libraries(Boost::headers INTERFACE vorntext_windows_headers)

if(VORNTEXT_TESTS)
  find_package(GTest CONFIG REQUIRED PATHS "${prefix}/lib/cmake/GTest" NO_DEFAULT_PATH)
endif()
