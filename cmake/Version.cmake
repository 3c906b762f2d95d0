# The version both programs report (--version) and the Windows version resource of
# both executables carry: the project's version, and the git commit it was built
# from when the source is a git checkout (read when CMake configures the build).
set(VORNTEXT_COMMIT "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${CMAKE_SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" rev-parse --short=12 HEAD
    WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}" OUTPUT_VARIABLE VORNTEXT_COMMIT
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(VORNTEXT_COMMIT)
  set(VORNTEXT_VERSION_TEXT "${PROJECT_VERSION} (${VORNTEXT_COMMIT})")
else()
  set(VORNTEXT_VERSION_TEXT "${PROJECT_VERSION}")
endif()
configure_file("${CMAKE_SOURCE_DIR}/cmake/version/Version.h.in" "${CMAKE_BINARY_DIR}/generated/Version.h" @ONLY)

# Adds the version resource to a Windows program: its file description and name.
function(vorntext_version_resource target description)
  if(NOT WIN32)
    return()
  endif()
  set(VORNTEXT_RESOURCE_DESCRIPTION "${description}")
  set(VORNTEXT_RESOURCE_NAME "${target}.exe")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/version/Version.rc.in" "${CMAKE_BINARY_DIR}/generated/${target}.rc" @ONLY)
  target_sources(${target} PRIVATE "${CMAKE_BINARY_DIR}/generated/${target}.rc")
endfunction()
