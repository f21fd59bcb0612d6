// pack_index.h: the index of a pack and the checks on what it names.
//
// A pack on a server (or in a source folder) lists its files in "pack.json" beside
// them, written by the asset build:
//   {"files": [{"path": "sub/a.ogg", "sha256": "<64 lower-case hex>", "size": 1234}, ...]}
// Paths are relative to the pack's folder, "/" between parts. An index that is not
// such an object, or that names a file by an absolute path, an empty, "." or ".."
// part, a backslash or a control character, twice, or as "pack.json" itself, is no
// index at all: nothing of it is fetched.
// Depends on: nlohmann-json, libsodium (SHA-256).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sodium.h>

namespace rt {

constexpr const char* pack_index_file = "pack.json";

struct PackFile {
  std::string path;        // relative to the pack's folder
  std::uintmax_t size = 0; // bytes
  std::string sha256;      // lower-case hex; "" when not known (a folder without an index)
};

struct PackIndex {
  std::vector<PackFile> files;
  std::uintmax_t total = 0;  // bytes of all files
};

// One or more plain parts joined by "/": nothing that could leave its folder.
bool pack_path_ok(const std::string& rel);
std::optional<PackIndex> pack_index_parse(const std::string& text);

// SHA-256 fed piece by piece.
class Sha256 {
 public:
  Sha256();
  void add(const void* data, std::size_t n);
  std::string hex();  // ends the hash

 private:
  crypto_hash_sha256_state st_;
};

}  // namespace rt
