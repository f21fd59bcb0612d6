target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/audio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ogg_stream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/voice.cpp)
target_link_libraries(pc_game PUBLIC PkgConfig::VORBIS)
