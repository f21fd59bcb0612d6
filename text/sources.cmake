target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/get_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lang_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_widths.cpp)
