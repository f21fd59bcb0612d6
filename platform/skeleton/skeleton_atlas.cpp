// skeleton_atlas.cpp: parsing of the text atlas. See skeleton_atlas.h.
#include "platform/skeleton/skeleton_atlas.h"

#include <cstdlib>
#include <sstream>

namespace rt::skel {

namespace {

// Strips spaces, tabs and line-end characters from both ends. Taking "\r" as blank lets a text
// with Windows line ends parse the same way. A string of blanks alone gives "", which parse_atlas
// treats as a blank line.
std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r\n");
  return s.substr(a, b - a + 1);
}

// "2, 4" gives {"2", "4"}. An empty string gives no items and a trailing comma adds none, but
// "1,,2" keeps its empty middle item, which ints() then refuses.
std::vector<std::string> split_values(const std::string& s) {
  std::vector<std::string> out;
  std::string item;
  std::istringstream in(s);
  while (std::getline(in, item, ',')) out.push_back(trim(item));
  return out;
}

// `count` whole numbers from the values, or false.
bool ints(const std::vector<std::string>& v, size_t count, int* out) {
  if (v.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (v[i].empty()) return false;
    char* end = nullptr;
    long n = std::strtol(v[i].c_str(), &end, 10);
    // The end check refuses text with anything after the digits, such as "12px" or "1.5". The
    // range keeps sums such as x + width far from int's limits.
    if (*end != '\0' || n < -1000000 || n > 1000000) return false;
    out[i] = static_cast<int>(n);
  }
  return true;
}

}  // namespace

// The first region of that name wins. The pointer leads into `regions`, so it holds only until
// that vector changes.
const AtlasRegion* Atlas::find(const std::string& name) const {
  for (const AtlasRegion& r : regions)
    if (r.name == name) return &r;
  return nullptr;
}

// One pass over the lines: a line without a colon names a page or region, and one with a colon is
// a property of the name last read. On failure `out` keeps what was read up to the bad line.
bool parse_atlas(const std::string& text, Atlas& out, std::string& error) {
  out = {};
  std::istringstream in(text);
  std::string raw;
  int line_no = 0;
  bool expect_page = true;  // at the start and after a blank line
  AtlasRegion* region = nullptr;
  // Whether a region gave its original size or offsets (else they follow its size).
  bool has_orig = false;
  // Closes the open region, if there is one. The original size is filled in only here because the
  // properties may come in any order.
  auto finish_region = [&] {
    if (region && !has_orig) {
      region->orig_width = region->width;
      region->orig_height = region->height;
    }
    region = nullptr;
    has_orig = false;
  };
  auto fail = [&](const std::string& why) {
    error = "atlas line " + std::to_string(line_no) + ": " + why;
    return false;
  };

  while (std::getline(in, raw)) {
    ++line_no;
    std::string line = trim(raw);
    if (line.empty()) {
      finish_region();
      expect_page = true;
      continue;
    }
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
      // Must come before the push_back below, which can move the regions in memory and leave the
      // old pointer dangling.
      finish_region();
      if (expect_page) {
        out.pages.push_back({line, 0, 0});
        expect_page = false;
      } else {
        out.regions.push_back({});
        region = &out.regions.back();
        region->name = line;
        // At least one page exists here: `expect_page` starts true, so the first name is taken as
        // a page.
        region->page = static_cast<int>(out.pages.size()) - 1;
      }
      continue;
    }
    if (out.pages.empty()) return fail("property before any page name");
    std::string key = trim(line.substr(0, colon));
    std::vector<std::string> v = split_values(line.substr(colon + 1));
    int n[4];
    if (!region) {
      AtlasPage& page = out.pages.back();
      if (key == "size") {
        if (!ints(v, 2, n) || n[0] < 0 || n[1] < 0) return fail("bad page size");
        page.width = n[0];
        page.height = n[1];
      }
      // format, filter, repeat, pma: nothing to keep.
      continue;
    }
    if (key == "xy") {
      if (!ints(v, 2, n)) return fail("bad xy");
      region->x = n[0];
      region->y = n[1];
    } else if (key == "size") {
      if (!ints(v, 2, n) || n[0] < 0 || n[1] < 0) return fail("bad size");
      region->width = n[0];
      region->height = n[1];
    } else if (key == "bounds") {
      if (!ints(v, 4, n) || n[2] < 0 || n[3] < 0) return fail("bad bounds");
      region->x = n[0];
      region->y = n[1];
      region->width = n[2];
      region->height = n[3];
    } else if (key == "orig") {
      if (!ints(v, 2, n) || n[0] < 0 || n[1] < 0) return fail("bad orig");
      region->orig_width = n[0];
      region->orig_height = n[1];
      has_orig = true;
    } else if (key == "offset") {
      if (!ints(v, 2, n)) return fail("bad offset");
      region->offset_x = n[0];
      region->offset_y = n[1];
    } else if (key == "offsets") {
      if (!ints(v, 4, n) || n[2] < 0 || n[3] < 0) return fail("bad offsets");
      region->offset_x = n[0];
      region->offset_y = n[1];
      region->orig_width = n[2];
      region->orig_height = n[3];
      has_orig = true;
    } else if (key == "rotate") {
      if (v.size() != 1) return fail("bad rotate");
      if (v[0] == "true") {
        region->degrees = 90;
      } else if (v[0] == "false") {
        region->degrees = 0;
      } else if (ints(v, 1, n) && (n[0] == 0 || n[0] == 90)) {
        region->degrees = n[0];
      } else {
        // Only 0 and 90 pass, the two cases the skeleton loader has texture corners for.
        return fail("unsupported rotate '" + v[0] + "'");
      }
    }
    // index, split, pad and anything newer: not needed to place a region.
  }
  // The text may end without a blank line, so the last region is closed here.
  finish_region();
  if (out.pages.empty()) {
    error = "atlas has no page";
    return false;
  }
  return true;
}

}  // namespace rt::skel
