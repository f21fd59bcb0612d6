target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/atlas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/face.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font.cpp
  ${CMAKE_CURRENT_LIST_DIR}/font_draw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_break.cpp
  ${CMAKE_CURRENT_LIST_DIR}/raster.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_sprite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_sprite_make.cpp)
target_link_libraries(pc_game PUBLIC Freetype::Freetype PkgConfig::HARFBUZZ PkgConfig::FRIBIDI
  PkgConfig::LIBTHAI)

# data/fonts/ is generated from Debian's font packages; the script is quick when
# nothing changed, so it runs on every build.
add_custom_target(fonts
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/fonts.sh
  WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
  COMMENT "data/fonts"
  VERBATIM)
add_dependencies(pc_game fonts)
