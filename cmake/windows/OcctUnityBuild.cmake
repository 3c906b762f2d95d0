# Included into Open CASCADE's own configuration (CMAKE_PROJECT_OCCT_INCLUDE) for the
# Windows build of scripts/windows.sh: the toolkits are compiled as a unity build, eight
# sources to a batch, which takes the build from about 40 minutes to a third of that on
# two cores. Some sources cannot share a batch: they define file-local functions and
# constants of the same name, or configure the Windows headers differently from the
# sources before them. Those listed in occt-unity-exclusions.txt (paths below src/)
# are compiled on their own.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/occt-unity-exclusions.txt" _vorntext_unity_excluded)
set(_vorntext_occt_source "${CMAKE_SOURCE_DIR}/src")

function(_vorntext_exclude_from_unity)
  get_property(toolkits DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    get_property(targets DIRECTORY "${subdirectory}" PROPERTY BUILDSYSTEM_TARGETS)
    list(APPEND toolkits ${targets})
  endforeach()
  set(paths "")
  foreach(relative IN LISTS _vorntext_unity_excluded)
    if(relative AND NOT relative MATCHES "^#")
      list(APPEND paths "${_vorntext_occt_source}/${relative}")
    endif()
  endforeach()
  foreach(toolkit IN LISTS toolkits)
    get_target_property(type ${toolkit} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      set_source_files_properties(${paths} TARGET_DIRECTORY ${toolkit} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL _vorntext_exclude_from_unity)
