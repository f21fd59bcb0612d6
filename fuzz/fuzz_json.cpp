// Fuzzes json_decode: any text gives a map or -1; a decoded map encodes to JSON that
// decodes to the same map, and destroying it frees every nested map and list.
// Depends on: core/value.h.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  int live = rt::ds_live_count();
  int m = rt::json_decode(text);
  if (m >= 0) {
    std::string once = rt::json_encode(m);
    int again = rt::json_decode(once);
    if (again < 0 || rt::json_encode(again) != once) std::abort();
    rt::ds_map_destroy(again);
    rt::ds_map_destroy(m);
  }
  if (rt::ds_live_count() != live) std::abort();
  return 0;
}
