target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_draw_sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_primitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_sprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_surfaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_vertex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_decode.cpp)
