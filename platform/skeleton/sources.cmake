target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_pose.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skeleton_instance.cpp)
