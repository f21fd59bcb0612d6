// Fuzzes ds_map_secure_load. The first input byte chooses what the file holds: the
// bytes as they are (attacks on the header and the box), or the bytes sealed with the
// right key (attacks on the JSON inside). Either way the load gives a map or -1, and
// leaves no map behind once that one is destroyed.
// Depends on: io/map_store.h, io/file_area.h, core/value.h.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/value.h"
#include "platform/io/map_store.h"
#include "platform/io/file_area.h"

namespace {
std::string g_dir;

void remove_dir() {
  std::error_code ec;
  std::filesystem::remove_all(g_dir, ec);
}

// A plain write: the atomic one fsyncs, which would slow every run down.
void put_file(const std::string& bytes) {
  FILE* f = std::fopen((g_dir + "/game.data").c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/pc-fuzz-XXXXXX";
  if (!mkdtemp(tmpl)) std::abort();
  g_dir = tmpl;
  rt::file_area_set(g_dir);
  std::atexit(remove_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  bool sealed = data[0] & 1;
  put_file(sealed ? rt::secure_seal(rest) : rest);
  int live = rt::ds_live_count();
  int m = rt::ds_map_secure_load("game.data");
  if (m >= 0) {
    // Whatever loads, sealed again, loads back the same.
    std::string json = rt::json_encode(m);
    put_file(rt::secure_seal(json));
    int back = rt::ds_map_secure_load("game.data");
    if (back < 0 || rt::json_encode(back) != json) std::abort();
    rt::ds_map_destroy(back);
    rt::ds_map_destroy(m);
  }
  if (rt::ds_live_count() != live) std::abort();
  return 0;
}
