// map_store.h: the encrypted map store: a map saved whole to a file in the app's
// file area and loaded back, unreadable and tamper-evident to anyone without the key.
//
// File layout: "PCMS" (4 bytes), version 1 (1 byte), a random nonce (24 bytes), then
// libsodium's crypto_secretbox of the map's JSON (json_encode), which adds a 16-byte
// authenticator. The key is the setting "save_key" (a built-in text by default).
// Depends on: libsodium, core/value.h (json_encode, json_decode), core/settings.h, core/debug.h,
// io/file_area.h, io/file_bytes.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Saves `map` (with its nested maps and lists) atomically; false for a stale map, a
// refused name or a failed write (the old file is then left as it was, and a debug
// line says so).
bool ds_map_secure_save(int map, const std::string& name);
// A new map with the saved contents, or -1 when the file is missing, unreadable,
// damaged, altered, written with another key or holds no JSON object.
int ds_map_secure_load(const std::string& name);

// The file layer under the two calls above: the file bytes that hold `plain`
// sealed with the current key, and the plain bytes back from such a file (nullopt
// when it is short, has another header, was altered or sealed with another key).
std::string secure_seal(std::string_view plain);
std::optional<std::string> secure_open(std::string_view file);

}  // namespace rt
