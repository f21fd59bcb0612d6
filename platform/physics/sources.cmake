target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/physics_body.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_debug.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_fixtures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_joints.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_step.cpp
  ${CMAKE_CURRENT_LIST_DIR}/physics_world.cpp)
target_link_libraries(pc_game PUBLIC box2d::box2d)
