target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/animcurve.cpp
  ${CMAKE_CURRENT_LIST_DIR}/animcurve_load.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particle_shapes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/particles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path.cpp)
