// skeleton_atlas.h: the text atlas that goes with a skeleton (libGDX style).
//
// One or more pages, each an image name followed by its properties (size, format,
// filter, repeat, pma), then its regions, each a name followed by its properties.
// Both spellings of region properties are read: the older "xy", "size", "orig",
// "offset" and the newer "bounds", "offsets". Pages are separated by blank lines.
// A region may be packed turned 90 degrees counter-clockwise ("rotate: true" or
// "rotate: 90"). Only what places a region is kept; format, filter, repeat, split
// and pad are read and ignored. Pure text parsing, no images are loaded here.
// Depends on: the standard library only.
#pragma once

#include <string>
#include <vector>

namespace rt::skel {

struct AtlasPage {
  std::string name;            // image file, relative to the atlas's folder
  int width = 0, height = 0;   // pixels; 0 when the atlas does not say
};

struct AtlasRegion {
  std::string name;
  int page = 0;                        // index into Atlas::pages
  int x = 0, y = 0;                    // top-left of the packed area in the page, pixels
  int width = 0, height = 0;           // packed size before any turn, pixels
  double offset_x = 0, offset_y = 0;   // packed area from the left / bottom of the original image
  int orig_width = 0, orig_height = 0; // original image size, pixels
  int degrees = 0;                     // 0, or 90: packed turned counter-clockwise
};

struct Atlas {
  std::vector<AtlasPage> pages;
  std::vector<AtlasRegion> regions;
  // The region of that name, or null.
  const AtlasRegion* find(const std::string& name) const;
};

// Parses the atlas text; false with `error` set (naming the line) when it is malformed.
bool parse_atlas(const std::string& text, Atlas& out, std::string& error);

}  // namespace rt::skel
