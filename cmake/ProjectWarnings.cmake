# Warnings are errors for every target of the project.
function(odx_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A shared library of the project: hidden visibility, warnings as errors,
# public headers under include/.
function(odx_add_shared_library target)
  add_library(${target} SHARED ${ARGN})
  odx_set_warnings(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
endfunction()
