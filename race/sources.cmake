# Every .cpp of this folder is part of the game.
file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
target_sources(pc_game PRIVATE ${_sources})
