// map_store.cpp: the encrypted map store (libsodium crypto_secretbox).
// Depends on: libsodium, core/value.h, core/settings.h, core/debug.h, io/file_area.h, io/file_bytes.h.
#include "platform/io/map_store.h"

#include <array>
#include <cstring>

#include <sodium.h>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"

namespace rt {

namespace {

constexpr char kMagic[4] = {'P', 'C', 'M', 'S'};
constexpr unsigned char kVersion = 1;
constexpr size_t kHeaderBytes = sizeof kMagic + 1;
constexpr size_t kPrefixBytes = kHeaderBytes + crypto_secretbox_NONCEBYTES;

// Used when the setting "save_key" is not given.
constexpr const char* kDefaultKeyText = "rt map store: built-in key, change with save_key";
// Keys the hash so that the same text used elsewhere gives another key.
constexpr const char* kKeyContext = "rt.map_store.key.v1";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool sodium_ready() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// The key text is an app key that ships inside the app, not a user's password:
// nobody guesses it from a small space, so a slow password hash (Argon2, 64 MiB,
// tenths of a second at every load and save) would buy nothing. One BLAKE2b hash
// just spreads any text over the 32 key bytes.
Key current_key() {
  std::string text = setting("save_key", kDefaultKeyText);
  Key key{};
  crypto_generichash(key.data(), key.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                     reinterpret_cast<const unsigned char*>(kKeyContext), std::strlen(kKeyContext));
  return key;
}

}  // namespace

std::string secure_seal(std::string_view plain) {
  if (!sodium_ready()) return "";
  std::string file(kPrefixBytes + crypto_secretbox_MACBYTES + plain.size(), '\0');
  auto* bytes = reinterpret_cast<unsigned char*>(file.data());
  std::memcpy(bytes, kMagic, sizeof kMagic);
  bytes[sizeof kMagic] = kVersion;
  unsigned char* nonce = bytes + kHeaderBytes;
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  Key key = current_key();
  crypto_secretbox_easy(bytes + kPrefixBytes, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
                        nonce, key.data());
  sodium_memzero(key.data(), key.size());
  return file;
}

std::optional<std::string> secure_open(std::string_view file) {
  if (!sodium_ready() || file.size() < kPrefixBytes + crypto_secretbox_MACBYTES) return std::nullopt;
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  // The header is not inside the authenticated box, so it must match exactly.
  if (std::memcmp(bytes, kMagic, sizeof kMagic) != 0 || bytes[sizeof kMagic] != kVersion) return std::nullopt;
  size_t box_bytes = file.size() - kPrefixBytes;
  std::string plain(box_bytes - crypto_secretbox_MACBYTES, '\0');
  Key key = current_key();
  int opened = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), bytes + kPrefixBytes,
                                          box_bytes, bytes + kHeaderBytes, key.data());
  sodium_memzero(key.data(), key.size());
  if (opened != 0) return std::nullopt;
  return plain;
}

bool ds_map_secure_save(int map, const std::string& name) {
  if (!ds_map_exists_map(map)) return false;
  auto path = area_path(name);
  if (!path || !sodium_ready() || !write_file_atomic(*path, secure_seal(json_encode(map)))) {
    debug_message("ds_map_secure_save: could not write " + name);
    return false;
  }
  return true;
}

int ds_map_secure_load(const std::string& name) {
  auto path = area_path(name);
  if (!path) return -1;
  auto file = read_file_bytes(*path);
  if (!file) return -1;
  auto json = secure_open(*file);
  // json_decode builds the map only after the whole text parsed as one object, so a
  // bad text leaves no partial map behind.
  return json ? json_decode(*json) : -1;
}

}  // namespace rt
