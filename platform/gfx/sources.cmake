target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_draw_sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_interior.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_pages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_primitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_record.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_shaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_sprites.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_surfaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_vertex.cpp
  ${CMAKE_CURRENT_LIST_DIR}/png_decode.cpp)
# The PNG decoder (stb_image) and the scan for an image's opaque interior are
# optimised in every build type: room loads spend most of their time in them, and
# unoptimised (Debug, the sanitizer runs) they make every room change slow. The
# sanitizers still check them.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/png_decode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gfx_interior.cpp PROPERTIES COMPILE_OPTIONS -O2)
