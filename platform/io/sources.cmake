target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/file_area.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_bytes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_file.cpp)
