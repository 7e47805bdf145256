# The importer's folders as libraries with a declared dependency graph.
#
# odx_importer_layer(NAME FOLDER folder [FILES base names...] [USES layers...])
# declares the static library importer_<NAME> of the folder's units and the
# layers it builds on: nothing else may be included from another layer. The
# layers are linked as one group (two pairs of them call each other), so the
# graph lives here rather than in link edges. The layers' objects make up the one importer core. Two layers can share a folder: FILES names the units (source
# and header base names) of the one that owns only some of it, the other
# takes the rest. A layer may be used before it is declared.
#
# odx_importer_check_layers(stamp) adds the build step that reads every
# #include "<folder>/..." of the importer's sources and headers against the
# declared graph; a wrong include fails the build.

set_property(GLOBAL PROPERTY ODX_IMPORTER_LAYERS "")

function(odx_importer_layer name)
  cmake_parse_arguments(ARG "" "FOLDER" "FILES;USES" ${ARGN})
  add_library(importer_${name} STATIC)
  odx_set_warnings(importer_${name})
  target_include_directories(importer_${name} PUBLIC ${PROJECT_SOURCE_DIR}/importer/include
                                              PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/importer>)
  target_link_libraries(importer_${name} PUBLIC odxmodel importmodel logging crashdump PRIVATE textcodec)
  set_property(GLOBAL APPEND PROPERTY ODX_IMPORTER_LAYERS ${name})
  set_property(GLOBAL PROPERTY ODX_IMPORTER_LAYER_${name}_FOLDER ${ARG_FOLDER})
  set_property(GLOBAL PROPERTY ODX_IMPORTER_LAYER_${name}_FILES ${ARG_FILES})
  set_property(GLOBAL PROPERTY ODX_IMPORTER_LAYER_${name}_USES ${ARG_USES})
endfunction()

function(odx_importer_check_layers target)
  get_property(layers GLOBAL PROPERTY ODX_IMPORTER_LAYERS)
  list(JOIN layers " " names)
  set(graph "set(ODX_LAYERS ${names})\n")
  foreach(layer IN LISTS layers)
    foreach(part FOLDER FILES USES)
      get_property(value GLOBAL PROPERTY ODX_IMPORTER_LAYER_${layer}_${part})
      list(JOIN value " " value)
      string(APPEND graph "set(ODX_LAYER_${layer}_${part} ${value})\n")
    endforeach()
  endforeach()
  set(graphFile ${CMAKE_BINARY_DIR}/importer-layers.cmake)
  file(WRITE ${graphFile} ${graph})
  file(GLOB_RECURSE units CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/importer/*.cpp ${PROJECT_SOURCE_DIR}/importer/*.h)
  set(stamp ${CMAKE_BINARY_DIR}/importer-layers.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DGRAPH=${graphFile} -DROOT=${PROJECT_SOURCE_DIR}/importer
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckImporterLayers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${units} ${graphFile} ${PROJECT_SOURCE_DIR}/cmake/CheckImporterLayers.cmake
    COMMENT "Checking the importer's includes against its layers"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
endfunction()
