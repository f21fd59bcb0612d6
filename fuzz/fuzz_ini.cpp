// Fuzzes the INI reader: any text either parses or is malformed, never crashes, and
// what parses is written back by ini_format to a text that parses to the same thing.
// Depends on: io/ini_text.h.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/io/ini_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  auto doc = rt::ini_parse_text(text);
  if (!doc) return 0;
  for (const rt::IniSection& s : doc->sections())
    for (const rt::IniEntry& e : s.entries)
      if (!rt::ini_storable(s.name, e.key, e.value)) std::abort();
  auto again = rt::ini_parse_text(rt::ini_format(*doc));
  if (!again || !(*again == *doc)) std::abort();
  return 0;
}
