target_sources(pc_game PRIVATE ${CMAKE_CURRENT_LIST_DIR}/lang_state.cpp)
