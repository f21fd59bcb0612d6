target_sources(pc_game PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ad_desk_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ad_network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/analytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asset_packs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/device.cpp
  ${CMAKE_CURRENT_LIST_DIR}/message_box.cpp
  ${CMAKE_CURRENT_LIST_DIR}/os.cpp
  ${CMAKE_CURRENT_LIST_DIR}/package_query.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pack_http.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pack_index.cpp
  ${CMAKE_CURRENT_LIST_DIR}/promo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/remote_config.cpp
  ${CMAKE_CURRENT_LIST_DIR}/replies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services.cpp)
# The desk asset packs fetch from http(s) servers.
# libcurl is loaded at run time (pack_http.cpp): only its headers at build time.
target_include_directories(pc_game PRIVATE ${CURL_INCLUDE_DIRS})
target_link_libraries(pc_game PUBLIC ${CMAKE_DL_LIBS})
