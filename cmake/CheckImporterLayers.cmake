# cmake -DGRAPH=<layers file> -DROOT=<importer folder> -P CheckImporterLayers.cmake
#
# Reads every #include "<folder>/<unit>..." of the units below ROOT and fails
# when the included unit belongs to a layer that the including unit's layer
# neither is nor uses (the graph comes from odx_importer_layer).
cmake_minimum_required(VERSION 3.25)
include(${GRAPH})

# The layer of a unit: the one of its folder that names it in FILES, else the
# one of its folder that names no FILES. Empty for folders outside the layers
# (the public headers, the platform).
function(layer_of folder unit out)
  set(fallback "")
  foreach(layer IN LISTS ODX_LAYERS)
    if(NOT ODX_LAYER_${layer}_FOLDER STREQUAL folder)
      continue()
    endif()
    if(ODX_LAYER_${layer}_FILES)
      if(unit IN_LIST ODX_LAYER_${layer}_FILES)
        set(${out} ${layer} PARENT_SCOPE)
        return()
      endif()
    else()
      set(fallback ${layer})
    endif()
  endforeach()
  set(${out} "${fallback}" PARENT_SCOPE)
endfunction()

set(violations "")
file(GLOB_RECURSE units RELATIVE ${ROOT} ${ROOT}/*.cpp ${ROOT}/*.h)
foreach(path IN LISTS units)
  if(NOT path MATCHES "^([^/]+)/([^/.]+)\\.(cpp|h)$")
    continue()
  endif()
  layer_of(${CMAKE_MATCH_1} ${CMAKE_MATCH_2} from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS ${ROOT}/${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^/\"]+/[^/\".]+\\.h\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^/\"]+)/([^/\".]+)\\.h\".*$" "\\1;\\2" target "${line}")
    list(GET target 0 folder)
    list(GET target 1 unit)
    layer_of(${folder} ${unit} to)
    if(to STREQUAL "" OR to STREQUAL from OR to IN_LIST ODX_LAYER_${from}_USES)
      continue()
    endif()
    string(APPEND violations "\n  importer/${path} (${from}) includes ${folder}/${unit}.h (${to})")
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "Includes across the importer's layers that the layers do not declare:${violations}\n"
                      "Declare the use in importer/CMakeLists.txt or include from a layer below.")
endif()
