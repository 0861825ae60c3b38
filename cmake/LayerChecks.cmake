# The build keeps the layers of DESIGN.md apart (see wildshot_publish_headers): these
# checks show it. Each row: a name, a header, a module that may include it, and one that
# may not, as a game or engine developer could try by mistake.
set(wildshot_layer_rows
  "GameWithoutBackend        backend/Mat4.h                 wildshot_backend         wildshot_game"
  "AutoplayWithoutBackend    backend/Mat4.h                 wildshot_backend         wildshot_autoplay"
  "EngineWithoutGame         game/gamecontroller.h          wildshot_game            wildshot_engine"
  "KitWithoutGame            game/gamecontroller.h          wildshot_game            wildshot_kit"
  "HeliWithoutHunt           weapons/KillRules.h            wildshot_weapons         wildshot_heli"
  # Inside the engine too: the scene graph sits below physics.
  "EngineSceneWithoutPhysics engine/physics/RigidBody.h     wildshot_engine_physics  wildshot_engine_scene"
)

foreach(row IN LISTS wildshot_layer_rows)
  separate_arguments(row UNIX_COMMAND "${row}")
  list(GET row 0 name)
  list(GET row 1 header)
  list(GET row 2 allowed)
  list(GET row 3 forbidden)
  if(NOT TARGET ${allowed} OR NOT TARGET ${forbidden})
    continue()  # a build without the window has no backend to keep out
  endif()
  foreach(side allowed forbidden)
    set(probe layer_probe_${name}_${side})
    add_library(${probe} OBJECT EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/layers/IncludeProbe.cpp)
    target_compile_definitions(${probe} PRIVATE WILDSHOT_PROBE_HEADER="${header}")
    target_link_libraries(${probe} PRIVATE ${${side}})
  endforeach()
  add_test(NAME LayerCheck.${name}
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DCONFIG=$<CONFIG>
      -DHEADER=${header} -DALLOWED=${allowed} -DFORBIDDEN=${forbidden}
      -DALLOWED_TARGET=layer_probe_${name}_allowed -DFORBIDDEN_TARGET=layer_probe_${name}_forbidden
      -P ${CMAKE_CURRENT_LIST_DIR}/layers/CheckLayer.cmake)
  # Each check runs the build tool in this build tree, which two at once would corrupt.
  set_tests_properties(LayerCheck.${name} PROPERTIES LABELS build TIMEOUT 300
    RESOURCE_LOCK wildshot_build_tree)
endforeach()
