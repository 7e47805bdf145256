# Warnings are errors for every target of the project.
function(odx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # g++ 12 reports overlapping or oversized memcpy/memcmp inside libstdc++'s
  # own string and vector code once it inlines at -O2 (GCC bugs 105329,
  # 105651); those reports say nothing about this project's code.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow)
  endif()
endfunction()

# A shared library of the project: hidden visibility, warnings as errors,
# public headers under include/. It installs with its headers into the
# OdxSmidgets package (see the top-level CMakeLists.txt), carries the
# project's major version in its SONAME and finds the project's other shared
# objects beside itself once installed.
function(odx_add_shared_library target)
  add_library(${target} SHARED ${ARGN})
  odx_set_warnings(${target})
  target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
                                              $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  set_target_properties(${target} PROPERTIES
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} EXPORT OdxSmidgetsTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()
