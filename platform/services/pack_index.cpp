// pack_index.cpp: parsing and checking pack indexes; SHA-256 through libsodium.
#include "platform/services/pack_index.h"

#include <set>

#include <nlohmann/json.hpp>

namespace rt {

namespace {
// Far above any real pack; keeps a hostile index from overflowing the total.
constexpr std::uintmax_t max_file_bytes = std::uintmax_t(1) << 40;
// Together with the size limit this bounds the total: 100000 files of 2^40 bytes are about 1.1e17,
// well within 64 bits.
constexpr std::size_t max_files = 100000;

// Upper-case digits are refused, which keeps the text in the same form as Sha256::hex() writes.
bool is_hex64(const std::string& s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
}  // namespace

bool pack_path_ok(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.back() == '/') return false;
  std::size_t start = 0;
  // The last part ends at rel.size(), so `start` becomes size + 1 and the loop stops. "a//b"
  // yields the parts "a" and "", and the empty one rejects the path.
  while (start <= rel.size()) {
    std::size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string part = rel.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
    start = end + 1;
  }
  return true;
}

std::optional<PackIndex> pack_index_parse(const std::string& text) {
  // With exceptions off, malformed text gives a discarded value, which fails the is_object() test
  // below.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object() || !doc.contains("files") || !doc["files"].is_array()) return std::nullopt;
  const auto& files = doc["files"];
  if (files.size() > max_files) return std::nullopt;
  PackIndex index;
  std::set<std::string> seen;
  for (const auto& f : files) {
    if (!f.is_object()) return std::nullopt;
    auto path = f.find("path");
    auto size = f.find("size");
    auto sha = f.find("sha256");
    if (path == f.end() || size == f.end() || sha == f.end()) return std::nullopt;
    // Negative and fractional sizes are not unsigned numbers in the parser, so they are refused
    // before the conversion.
    if (!path->is_string() || !size->is_number_unsigned() || !sha->is_string()) return std::nullopt;
    PackFile pf{path->get<std::string>(), size->get<std::uintmax_t>(), sha->get<std::string>()};
    // insert() reports false for a path already seen. One bad entry discards the whole index,
    // including the entries accepted before it.
    if (!pack_path_ok(pf.path) || pf.path == pack_index_file || !seen.insert(pf.path).second) return std::nullopt;
    if (pf.size > max_file_bytes || !is_hex64(pf.sha256)) return std::nullopt;
    index.total += pf.size;
    index.files.push_back(std::move(pf));
  }
  return index;
}

Sha256::Sha256() { crypto_hash_sha256_init(&st_); }

void Sha256::add(const void* data, std::size_t n) {
  crypto_hash_sha256_update(&st_, static_cast<const unsigned char*>(data), n);
}

// Finishes the state, so a further hash needs a new object. Each byte becomes two digits, high
// half first: 0xa3 gives "a3".
std::string Sha256::hex() {
  unsigned char out[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&st_, out);
  static const char digits[] = "0123456789abcdef";
  std::string s;
  for (unsigned char b : out) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

}  // namespace rt
