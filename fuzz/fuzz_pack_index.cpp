// Fuzzes pack_index_parse: any text gives an index or none; an index only names
// plain paths inside its pack, each once and never the index itself, and its total
// is the sum of its sizes.
// Depends on: services/pack_index.h.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/services/pack_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto index = rt::pack_index_parse(text);
  if (!index) return 0;
  std::set<std::string> seen;
  std::uintmax_t total = 0;
  for (const auto& f : index->files) {
    if (!rt::pack_path_ok(f.path) || f.path == rt::pack_index_file || !seen.insert(f.path).second) std::abort();
    if (f.sha256.size() != 64) std::abort();
    total += f.size;
  }
  if (total != index->total) std::abort();
  return 0;
}
