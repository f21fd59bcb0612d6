// skeleton_load.cpp: the skeleton JSON loader (Spine 3.7 to 4.x exports).
//
// Reads bones, slots, skins (4.x array form and the older object form), region
// attachments placed in their atlas, events and animations (bone, slot, draw order
// and event timelines). What the loader does not support (meshes, constraints,
// deform and sequence timelines...) is skipped and named in SkeletonData::notes.
// Depends on: skeleton_data.h, core/value.h (whole_int), nlohmann-json.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/value.h"
#include "platform/skeleton/skeleton_data.h"

namespace rt::skel {

// Gives -1 both for a slot out of range and for a name this skin lacks, so callers can go on to
// the default skin with one test.
int Skin::find(int slot, const std::string& name) const {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return -1;
  auto it = slots[slot].find(name);
  return it == slots[slot].end() ? -1 : it->second;
}

namespace {

// The first match wins, and -1 means none. The loader refuses bones, slots and skins with a name
// already taken, so none of them is hidden behind another.
template <class T>
int index_of(const std::vector<T>& v, const std::string& name) {
  for (size_t i = 0; i < v.size(); ++i)
    if (v[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

int SkeletonData::find_bone(const std::string& n) const { return index_of(bones, n); }
int SkeletonData::find_slot(const std::string& n) const { return index_of(slots, n); }
int SkeletonData::find_skin(const std::string& n) const { return index_of(skins, n); }
int SkeletonData::find_animation(const std::string& n) const { return index_of(animations, n); }

namespace {

using json = nlohmann::json;

// Carries a sentence that grows on its way up, as each level catches it and puts its own name in
// front: skin "default": attachment "head": region "head" is not in the atlas.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string in_quotes(const std::string& s) { return "\"" + s + "\""; }

// A missing member and an explicit null both give the default; a value of another type is an error
// and is not converted.
double num(const json& o, const char* key, double def) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return def;
  if (!it->is_number()) throw LoadError(in_quotes(key) + " is not a number");
  return it->get<double>();
}

// The member `key` as a whole number; a fraction or a number out of int's range is
// an error like any other wrong value.
int whole(const json& o, const char* key, int def) {
  std::optional<int> n = whole_int(num(o, key, def));
  if (!n) throw LoadError(in_quotes(key) + " is not a whole number");
  return *n;
}

std::string str(const json& o, const char* key, const std::string& def = "") {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return def;
  if (!it->is_string()) throw LoadError(in_quotes(key) + " is not a string");
  return it->get<std::string>();
}

// The member `key` when it is present and of the wanted kind; null when absent.
const json* member(const json& o, const char* key, json::value_t kind) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return nullptr;
  if (it->type() != kind)
    throw LoadError(in_quotes(key) + (kind == json::value_t::array ? " is not an array" : " is not an object"));
  // Points into the parsed document, which parse_skeleton keeps alive for the whole load.
  return &*it;
}

void need_object(const json& j, const std::string& what) {
  if (!j.is_object()) throw LoadError(what + " is not an object");
}

// "RRGGBBAA" or "RRGGBB" (alpha then 1).
Rgba parse_colour(const std::string& hex) {
  if (hex.size() != 8 && hex.size() != 6) throw LoadError("bad colour " + in_quotes(hex));
  // Alpha starts at 1 and stays there when only three pairs are given: "ff8000" gives about 1,
  // 0.5, 0 and 1.
  double c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    std::string pair = hex.substr(i * 2, 2);
    // Both characters are checked because stoi alone would read "4g" as 4 and would take a sign or
    // a leading space.
    if (!std::isxdigit(static_cast<unsigned char>(pair[0])) ||
        !std::isxdigit(static_cast<unsigned char>(pair[1])))
      throw LoadError("bad colour " + in_quotes(hex));
    c[i] = std::stoi(pair, nullptr, 16) / 255.0;
  }
  return {c[0], c[1], c[2], c[3]};
}

// Fills one SkeletonData from one document and is then thrown away. Any fault is thrown as an
// exception and leaves the output half filled; parse_skeleton clears it.
class Loader {
 public:
  Loader(const Atlas& atlas, SkeletonData& out) : atlas_(atlas), d_(out) {}

  // The order of the steps matters, since names are turned into indices as they are read: slots
  // look up bones, skins look up slots, and animations look up bones, slots and events. Moving a
  // step up would make valid names unknown.
  void load(const json& root) {
    need_object(root, "the file");
    if (const json* sk = member(root, "skeleton", json::value_t::object)) {
      std::string version = str(*sk, "spine");
      // Reading stops at the first dot, so "3.8.99" gives 3. Text that does not start with a
      // number gives 0 and is read as an older file.
      if (!version.empty()) major_ = static_cast<int>(std::clamp(std::strtol(version.c_str(), nullptr, 10), 0L, 1000L));
    }
    const json* bones = member(root, "bones", json::value_t::array);
    if (!bones || bones->empty()) throw LoadError("no bones");
    for (const json& b : *bones) load_bone(b);
    if (const json* slots = member(root, "slots", json::value_t::array))
      for (const json& s : *slots) load_slot(s);
    // Called even when the file has no skins, because it also makes sure that skins[0] exists.
    load_skins(root);
    if (const json* events = member(root, "events", json::value_t::object))
      for (auto& [name, e] : events->items()) load_event(name, e);
    for (const char* c : {"ik", "transform", "path", "physics"})
      if (root.contains(c)) note(std::string(c) + " constraints");
    if (const json* anims = member(root, "animations", json::value_t::object))
      for (auto& [name, a] : anims->items()) load_animation(name, a);
    // The attachments' page numbers are indices into the atlas's pages, so the list is taken over
    // whole and in the same order.
    d_.pages = atlas_.pages;
    // A set holds each note once and in alphabetical order, however often the feature occurs in
    // the file.
    for (const std::string& n : notes_) d_.notes += (d_.notes.empty() ? "" : ", ") + n;
  }

 private:
  void note(const std::string& what) { notes_.insert(what); }

  // ---- setup pose ---------------------------------------------------------------

  void load_bone(const json& b) {
    need_object(b, "a bone");
    BoneData bone;
    bone.name = str(b, "name");
    if (bone.name.empty()) throw LoadError("a bone has no name");
    try {
      std::string parent = str(b, "parent");
      if (!parent.empty()) {
        // The bone itself is not in the list yet, so a parent has a lower index and a bone cannot
        // be its own parent or part of a loop. A pass in index order therefore meets parents
        // before their children.
        bone.parent = d_.find_bone(parent);
        if (bone.parent < 0) throw LoadError("unknown parent bone " + in_quotes(parent));
      }
      bone.length = num(b, "length", 0);
      bone.x = num(b, "x", 0);
      bone.y = num(b, "y", 0);
      bone.rotation = num(b, "rotation", 0);
      bone.scale_x = num(b, "scaleX", 1);
      bone.scale_y = num(b, "scaleY", 1);
      bone.shear_x = num(b, "shearX", 0);
      bone.shear_y = num(b, "shearY", 0);
      // The mode is looked for under "transform" first and then under "inherit".
      std::string mode = str(b, "transform", str(b, "inherit", "normal"));
      if (mode == "onlyTranslation") {
        bone.inherit = Inherit::only_translation;
      } else if (mode != "normal") {
        note("bone inherit mode " + mode + " (taken as normal)");
      }
    } catch (const LoadError& e) {
      throw LoadError("bone " + in_quotes(bone.name) + ": " + e.what());
    }
    // Later names are resolved to the first match, so a second bone of this name could never be
    // reached.
    if (d_.find_bone(bone.name) >= 0) throw LoadError("two bones named " + in_quotes(bone.name));
    d_.bones.push_back(bone);
  }

  void load_slot(const json& s) {
    need_object(s, "a slot");
    SlotData slot;
    slot.name = str(s, "name");
    if (slot.name.empty()) throw LoadError("a slot has no name");
    try {
      std::string bone = str(s, "bone");
      slot.bone = d_.find_bone(bone);
      if (slot.bone < 0) throw LoadError("unknown bone " + in_quotes(bone));
      slot.colour = parse_colour(str(s, "color", "ffffffff"));
      slot.attachment = str(s, "attachment");
      if (s.contains("dark")) note("two-colour tinting");
      std::string blend = str(s, "blend", "normal");
      if (blend != "normal") note("slot blend mode " + blend + " (drawn normal)");
    } catch (const LoadError& e) {
      throw LoadError("slot " + in_quotes(slot.name) + ": " + e.what());
    }
    if (d_.find_slot(slot.name) >= 0) throw LoadError("two slots named " + in_quotes(slot.name));
    d_.slots.push_back(slot);
  }

  void load_event(const std::string& name, const json& e) {
    need_object(e, "event " + in_quotes(name));
    EventData ev;
    ev.name = name;
    try {
      ev.int_value = whole(e, "int", 0);
      ev.float_value = num(e, "float", 0);
      ev.string_value = str(e, "string");
    } catch (const LoadError& err) {
      throw LoadError("event " + in_quotes(name) + ": " + err.what());
    }
    d_.events.push_back(ev);
  }

  // ---- skins and attachments ---------------------------------------------------

  void load_skins(const json& root) {
    // Looked up by hand because member() accepts one kind only, and skins come as an array with
    // names inside or as an object keyed by name.
    auto it = root.find("skins");
    if (it != root.end() && it->is_array()) {
      for (const json& s : *it) {
        need_object(s, "a skin");
        std::string name = str(s, "name");
        // Null when the skin lists no attachments; load_skin then adds it with empty slots.
        const json* atts = member(s, "attachments", json::value_t::object);
        load_skin(name, atts);
      }
    } else if (it != root.end() && it->is_object()) {
      for (auto& [name, atts] : it->items()) {
        need_object(atts, "skin " + in_quotes(name));
        load_skin(name, &atts);
      }
    } else if (it != root.end() && !it->is_null()) {
      throw LoadError("\"skins\" is neither an array nor an object");
    }
    // The default skin comes first; a file without one gets an empty one.
    int def = d_.find_skin("default");
    if (def < 0) {
      Skin empty;
      empty.name = "default";
      // One empty map per slot, as in the skins read from the file.
      empty.slots.resize(d_.slots.size());
      d_.skins.insert(d_.skins.begin(), std::move(empty));
    } else if (def > 0) {
      // Moves the default skin to the front and keeps the others in order: {a, b, default, c}
      // becomes {default, a, b, c}. Index 0 is what the rest of the code uses as the fallback.
      std::rotate(d_.skins.begin(), d_.skins.begin() + def, d_.skins.begin() + def + 1);
    }
  }

  void load_skin(const std::string& name, const json* atts) {
    if (name.empty()) throw LoadError("a skin has no name");
    Skin skin;
    skin.name = name;
    skin.slots.resize(d_.slots.size());
    try {
      if (atts) {
        for (auto& [slot_name, by_name] : atts->items()) {
          int slot = d_.find_slot(slot_name);
          if (slot < 0) throw LoadError("unknown slot " + in_quotes(slot_name));
          need_object(by_name, "slot " + in_quotes(slot_name));
          for (auto& [att_name, a] : by_name.items()) {
            int index = load_attachment(att_name, a);
            // A skipped kind gets no entry, so a lookup in this skin finds nothing under that
            // name.
            if (index >= 0) skin.slots[slot][att_name] = index;
          }
        }
      }
    } catch (const LoadError& e) {
      throw LoadError("skin " + in_quotes(name) + ": " + e.what());
    }
    if (d_.find_skin(name) >= 0) throw LoadError("two skins named " + in_quotes(name));
    d_.skins.push_back(std::move(skin));
  }

  // Index of the new region attachment, or -1 for a kind that is skipped.
  int load_attachment(const std::string& key, const json& a) {
    need_object(a, "attachment " + in_quotes(key));
    std::string type = str(a, "type", "region");
    if (type != "region") {
      note(type + " attachments");
      return -1;
    }
    if (a.contains("sequence")) note("image sequences (first image shown)");
    RegionAttachment att;
    att.name = key;
    // Without a "path" the "name" is used, and without that the key in the skin: a bare "head"
    // looks for the atlas region "head".
    att.path = str(a, "path", str(a, "name", key));
    try {
      const AtlasRegion* r = atlas_.find(att.path);
      if (!r) throw LoadError("region " + in_quotes(att.path) + " is not in the atlas");
      att.colour = parse_colour(str(a, "color", "ffffffff"));
      // Width and height default to the original image size, which makes one pixel one skeleton
      // unit before scaling.
      place_region(att, *r, num(a, "x", 0), num(a, "y", 0), num(a, "rotation", 0),
                   num(a, "scaleX", 1), num(a, "scaleY", 1), num(a, "width", r->orig_width),
                   num(a, "height", r->orig_height));
    } catch (const LoadError& e) {
      throw LoadError("attachment " + in_quotes(key) + ": " + e.what());
    }
    d_.attachments.push_back(att);
    // An index and not a pointer, because the vector may move its elements as more attachments are
    // added.
    return static_cast<int>(d_.attachments.size()) - 1;
  }

  // Corners of the packed image in the bone's space, and their texture coordinates.
  // The packed area sits inside the original image at its offsets (from the left and
  // bottom); the original image of w x h units is centred on (x, y), scaled, turned.
  void place_region(RegionAttachment& att, const AtlasRegion& r, double x, double y,
                    double rotation, double sx, double sy, double w, double h) {
    const AtlasPage& page = atlas_.pages.at(r.page);
    // The page size divides the texture coordinates below, so a region in use needs a page whose
    // "size" was given.
    if (page.width <= 0 || page.height <= 0) throw LoadError("atlas page size unknown");
    // The original size is divided by as well, in the step from pixels to units.
    if (r.orig_width <= 0 || r.orig_height <= 0) throw LoadError("region has no size");
    att.page = r.page;
    // Skeleton units per pixel with the scale included: 100 pixels drawn 50 units wide at scale 2
    // give 1.
    double rsx = w / r.orig_width * sx, rsy = h / r.orig_height * sy;
    // With a scale of 1, an image 100 pixels and 100 units wide, an offset of 10 and a packed
    // width of 80, left is -50 + 10 = -40 and right is 40. The trimmed margin on each side stays
    // empty.
    double left = -w / 2 * sx + r.offset_x * rsx;
    double bottom = -h / 2 * sy + r.offset_y * rsy;
    double right = left + r.width * rsx;
    double top = bottom + r.height * rsy;
    // The corner order must match that of `uv` below, or the texture would appear turned or
    // mirrored.
    double corners[8] = {left, top, right, top, right, bottom, left, bottom};
    double rad = rotation * M_PI / 180.0, c = std::cos(rad), s = std::sin(rad);
    for (int i = 0; i < 4; ++i) {
      double px = corners[i * 2], py = corners[i * 2 + 1];
      // Turned about the image's centre first and moved to (x, y) afterwards.
      att.local[i * 2] = x + px * c - py * s;
      att.local[i * 2 + 1] = y + px * s + py * c;
    }
    float pw = static_cast<float>(page.width), ph = static_cast<float>(page.height);
    // Texture coordinates are fractions of the page, measured from its top-left: x = 64 on a page
    // 256 wide gives 0.25.
    float u0 = r.x / pw, v0 = r.y / ph;
    if (r.degrees == 0) {
      float u1 = (r.x + r.width) / pw, v1 = (r.y + r.height) / ph;
      att.uv = {u0, v0, u1, v0, u1, v1, u0, v1};
    } else {
      // Packed turned 90 degrees counter-clockwise: the image's top edge runs up the
      // packed area's left side, so its top-left corner is the area's bottom-left.
      float u1 = (r.x + r.height) / pw, v1 = (r.y + r.width) / ph;
      // A region 30 wide and 10 high covers 10 by 30 pixels of the page, so u1 is worked out from
      // its height and v1 from its width.
      att.uv = {u0, v1, u0, v0, u1, v0, u1, v1};
    }
  }

  // ---- animations ----------------------------------------------------------------

  void load_animation(const std::string& name, const json& a) {
    need_object(a, "animation " + in_quotes(name));
    Animation anim;
    anim.name = name;
    try {
      if (const json* bones = member(a, "bones", json::value_t::object))
        for (auto& [bone_name, tls] : bones->items()) load_bone_timelines(anim, bone_name, tls);
      if (const json* slots = member(a, "slots", json::value_t::object))
        for (auto& [slot_name, tls] : slots->items()) load_slot_timelines(anim, slot_name, tls);
      // Two spellings of the member are accepted; "draworder" is read only when "drawOrder" is
      // absent.
      const json* order = member(a, "drawOrder", json::value_t::array);
      if (!order) order = member(a, "draworder", json::value_t::array);
      if (order) load_draw_order(anim, *order);
      if (const json* events = member(a, "events", json::value_t::array)) load_events(anim, *events);
      for (const char* c : {"ik", "transform", "path", "physics", "deform", "attachments"})
        if (a.contains(c)) note(std::string(c) + " timelines");
    } catch (const LoadError& e) {
      throw LoadError("animation " + in_quotes(name) + ": " + e.what());
    }
    // Added only when every timeline has been read, and after the notes for those that are
    // skipped.
    d_.animations.push_back(std::move(anim));
  }

  // The duration is the latest key time over all kinds of timeline, so each loader below reports
  // its keys here.
  void grow(Animation& anim, double time) { anim.duration = std::max(anim.duration, time); }

  void load_bone_timelines(Animation& anim, const std::string& bone_name, const json& tls) {
    int bone = d_.find_bone(bone_name);
    if (bone < 0) throw LoadError("unknown bone " + in_quotes(bone_name));
    need_object(tls, "bone " + in_quotes(bone_name));
    struct Kind {
      const char* key;
      Property property;
      int values;
      double def;
    };
    // `def` is what a key means when it leaves a value out: 1 for the scales, which multiply, and
    // 0 for the rest.
    static const Kind kinds[] = {
        {"rotate", Property::rotate, 1, 0},         {"translate", Property::translate, 2, 0},
        {"translatex", Property::translate_x, 1, 0}, {"translatey", Property::translate_y, 1, 0},
        {"scale", Property::scale, 2, 1},           {"scalex", Property::scale_x, 1, 1},
        {"scaley", Property::scale_y, 1, 1},        {"shear", Property::shear, 2, 0},
        {"shearx", Property::shear_x, 1, 0},        {"sheary", Property::shear_y, 1, 0}};
    for (auto& [key, keys] : tls.items()) {
      const Kind* kind = nullptr;
      for (const Kind& k : kinds)
        if (key == k.key) kind = &k;
      // A timeline of an unlisted kind is skipped whole: its keys are not checked and do not
      // lengthen the animation.
      if (!kind) {
        note("bone " + key + " timelines");
        continue;
      }
      Timeline tl;
      tl.property = kind->property;
      tl.target = bone;
      tl.values = kind->values;
      load_keys(tl, keys, [&](const json& k, Key& out) {
        // Paired timelines store "x" and "y" in each key, single ones a lone "value".
        if (kind->values == 2) {
          out.v[0] = num(k, "x", kind->def);
          out.v[1] = num(k, "y", kind->def);
        } else if (kind->property == Property::rotate) {
          // The angle may be under "value" or "angle"; "value" wins when both are there.
          out.v[0] = num(k, "value", num(k, "angle", 0));
        } else {
          out.v[0] = num(k, "value", kind->def);
        }
      });
      // load_keys refuses an empty list and keys out of time order, so back() exists and is the
      // latest key.
      grow(anim, tl.keys.back().time);
      anim.timelines.push_back(std::move(tl));
    }
  }

  void load_slot_timelines(Animation& anim, const std::string& slot_name, const json& tls) {
    int slot = d_.find_slot(slot_name);
    if (slot < 0) throw LoadError("unknown slot " + in_quotes(slot_name));
    need_object(tls, "slot " + in_quotes(slot_name));
    for (auto& [key, keys] : tls.items()) {
      // These keys hold names, not numbers to interpolate, so they do not go through load_keys.
      if (key == "attachment") {
        if (!keys.is_array()) throw LoadError("\"attachment\" is not an array");
        AttachmentTimeline tl;
        tl.slot = slot;
        for (const json& k : keys) {
          need_object(k, "an attachment key");
          // A missing or null name becomes empty, which means that the slot shows nothing from
          // this time on.
          tl.keys.push_back({num(k, "time", 0), str(k, "name")});
        }
        // Stable, so keys with the same time keep the order they have in the file.
        std::stable_sort(tl.keys.begin(), tl.keys.end(),
                         [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
        // Must be tested before back() below; an empty list is allowed here and simply adds no
        // timeline.
        if (tl.keys.empty()) continue;
        grow(anim, tl.keys.back().time);
        anim.attachments.push_back(std::move(tl));
        continue;
      }
      Timeline tl;
      tl.target = slot;
      if (key == "color" || key == "rgba") {
        tl.property = Property::rgba;
        tl.values = 4;
      } else if (key == "rgb") {
        tl.property = Property::rgb;
        tl.values = 3;
      } else if (key == "alpha") {
        tl.property = Property::alpha;
        tl.values = 1;
      } else {
        note("slot " + key + " timelines");
        continue;
      }
      // The function reads `tl` by reference while the keys are loaded, so property and value
      // count have to be set before this call.
      load_keys(tl, keys, [&](const json& k, Key& out) {
        if (tl.property == Property::alpha) {
          out.v[0] = num(k, "value", 1);
          return;
        }
        Rgba c = parse_colour(str(k, "color", "ffffffff"));
        // All four channels are stored even for an "rgb" timeline; its count of 3 values says that
        // the fourth is not part of it.
        out.v = {c.r, c.g, c.b, c.a};
      });
      grow(anim, tl.keys.back().time);
      anim.timelines.push_back(std::move(tl));
    }
  }

  // Reads the keys of a value timeline: time, values (by `values_of`) and curve.
  template <class F>
  void load_keys(Timeline& tl, const json& keys, F values_of) {
    if (!keys.is_array() || keys.empty()) throw LoadError("a timeline has no keys");
    // Bezier curves of older files are given relative to their segment (0..1).
    std::vector<std::array<double, 4>> relative(keys.size());
    // Marks the keys whose curve can be converted only once the following key is known, which is
    // done in the last loop.
    std::vector<bool> is_relative(keys.size(), false);
    for (size_t i = 0; i < keys.size(); ++i) {
      const json& k = keys[i];
      need_object(k, "a key");
      Key key;
      key.time = num(k, "time", 0);
      values_of(k, key);
      auto c = k.find("curve");
      if (c == k.end() || c->is_null()) {
        key.curve = CurveKind::linear;
      } else if (c->is_string()) {
        std::string s = c->get<std::string>();
        if (s == "stepped") key.curve = CurveKind::stepped;
        else if (s != "linear") throw LoadError("unknown curve " + in_quotes(s));
      } else if (c->is_number()) {
        key.curve = CurveKind::bezier;
        // The number is the first of four, the rest being in "c2" to "c4". The defaults put the
        // first control point at height 0 and the second at (1, 1), the end of the segment.
        relative[i] = {c->get<double>(), num(k, "c2", 0), num(k, "c3", 1), num(k, "c4", 1)};
        is_relative[i] = true;
      } else if (c->is_array()) {
        key.curve = CurveKind::bezier;
        // From version 4 on each value has its own four numbers, so an rgba key needs 16, just
        // what Key::bezier holds. Before that, one set of four serves all the values.
        size_t need = major_ >= 4 ? 4 * static_cast<size_t>(tl.values) : 4;
        // Too few numbers would mean reading past the end of the array; extra ones are ignored.
        if (c->size() < need) throw LoadError("a curve needs " + std::to_string(need) + " numbers");
        for (size_t n = 0; n < need; ++n)
          if (!(*c)[n].is_number()) throw LoadError("a curve holds a value that is not a number");
        if (major_ >= 4) {
          for (size_t n = 0; n < need; ++n) key.bezier[n] = (*c)[n].get<double>();
        } else {
          for (size_t n = 0; n < 4; ++n) relative[i][n] = (*c)[n].get<double>();
          is_relative[i] = true;
        }
      } else {
        throw LoadError("\"curve\" is neither a name, a number nor an array");
      }
      tl.keys.push_back(key);
    }
    // Older files store each rotate key wrapped to -180..180 and mean the short way
    // round between keys: unwrap them so that plain interpolation does that.
    if (tl.property == Property::rotate && major_ < 4)
      for (size_t i = 1; i < tl.keys.size(); ++i) {
        double turn = tl.keys[i].v[0] - tl.keys[i - 1].v[0];
        // 170 followed by -170 is a turn of -340; taking away -360 leaves +20, so the key becomes
        // 190. Each key builds on the one already unwrapped, so a further -160 becomes 200. This
        // has to come before the curves are converted, since they use the differences between
        // keys.
        tl.keys[i].v[0] = tl.keys[i - 1].v[0] + turn - 360.0 * std::round(turn / 360.0);
      }
    for (size_t i = 0; i + 1 < tl.keys.size(); ++i) {
      // Equal times are allowed and give an instant jump; only going back in time is an error.
      if (tl.keys[i + 1].time < tl.keys[i].time) throw LoadError("keys are not in time order");
      // Absolute curves are already complete. The last key is not visited at all, as no segment
      // starts there.
      if (!is_relative[i]) continue;
      const Key& next = tl.keys[i + 1];
      Key& key = tl.keys[i];
      double span = next.time - key.time;
      for (int v = 0; v < tl.values; ++v) {
        double dv = next.v[v] - key.v[v];
        // For keys at 1 and 3 seconds a relative time of 0.25 becomes 1.5. Values are scaled the
        // same way by their own difference, so one relative curve gives a different absolute one
        // for each value.
        key.bezier[v * 4 + 0] = key.time + relative[i][0] * span;
        key.bezier[v * 4 + 1] = key.v[v] + relative[i][1] * dv;
        key.bezier[v * 4 + 2] = key.time + relative[i][2] * span;
        key.bezier[v * 4 + 3] = key.v[v] + relative[i][3] * dv;
      }
    }
  }

  // Each key lists only the slots that move, with how far they move from their setup
  // place; the others keep their setup order in the places left over.
  void load_draw_order(Animation& anim, const json& keys) {
    int n = static_cast<int>(d_.slots.size());
    for (const json& k : keys) {
      need_object(k, "a draw order key");
      DrawOrderKey key;
      key.time = num(k, "time", 0);
      if (const json* offsets = member(k, "offsets", json::value_t::array)) {
        // -1 marks a place that is still free; `unchanged` collects the slots without an offset,
        // in setup order.
        std::vector<int> order(n, -1), unchanged;
        int next = 0;
        for (const json& o : *offsets) {
          need_object(o, "a draw order offset");
          int slot = d_.find_slot(str(o, "slot"));
          if (slot < 0) throw LoadError("draw order names an unknown slot " + in_quotes(str(o, "slot")));
          // `next` is the lowest slot not dealt with yet, so this catches a slot listed twice as
          // well as one out of order.
          if (slot < next) throw LoadError("draw order offsets are not in slot order");
          while (next < slot) unchanged.push_back(next++);
          const long long place = slot + static_cast<long long>(whole(o, "offset", 0));  // cannot overflow
          // The place must be inside the list and not already taken by another moved slot.
          if (place < 0 || place >= n || order[place] != -1) throw LoadError("bad draw order offset");
          order[place] = next++;
        }
        while (next < n) unchanged.push_back(next++);
        // Every slot went either into `order` or into `unchanged`, so the free places and the
        // slots left over are equal in number. With four slots and slot 0 moved by 2, `order`
        // starts as {-1, -1, 0, -1} and ends as {1, 2, 0, 3}.
        size_t u = 0;
        for (int& o : order)
          if (o == -1) o = unchanged.at(u++);
        key.order = std::move(order);
      }
      // A key without "offsets" arrives here with an empty order, which stands for the setup
      // order, and its time still counts towards the duration.
      grow(anim, key.time);
      anim.draw_order.push_back(std::move(key));
    }
    // The file's order is not relied on: the keys are sorted by time, and equal times stay as they
    // were written.
    std::stable_sort(anim.draw_order.begin(), anim.draw_order.end(),
                     [](const DrawOrderKey& a, const DrawOrderKey& b) { return a.time < b.time; });
  }

  void load_events(Animation& anim, const json& keys) {
    for (const json& k : keys) {
      need_object(k, "an event key");
      std::string name = str(k, "name");
      // Looks in the events declared at the top of the file, which load() has read before any
      // animation.
      int ev = index_of(d_.events, name);
      if (ev < 0) throw LoadError("unknown event " + in_quotes(name));
      anim.events.push_back({num(k, "time", 0), ev});
      grow(anim, anim.events.back().time);
    }
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
  }

  // Both are references to the caller's objects, which have to outlive the loader; parse_skeleton
  // uses it within a single statement.
  const Atlas& atlas_;
  SkeletonData& d_;
  int major_ = 4;  // Spine version that wrote the file; 4 when it does not say
  std::set<std::string> notes_;
};

}  // namespace

bool parse_skeleton(const std::string& json_text, const Atlas& atlas, SkeletonData& out,
                    std::string& error) {
  // Cleared at the start because the loader only appends, and find_bone and the like would
  // otherwise see names from an earlier load.
  out = {};
  // The handlers below go from the most specific type to the most general. json::parse_error is a
  // json::exception, and both they and LoadError are std::exceptions, so another order would lose
  // the more precise messages.
  try {
    json root = json::parse(json_text);
    Loader(atlas, out).load(root);
    return true;
  } catch (const json::parse_error& e) {
    error = "malformed JSON (byte " + std::to_string(e.byte) + ")";
  } catch (const json::exception& e) {
    error = std::string("unexpected JSON: ") + e.what();
  } catch (const LoadError& e) {
    error = e.what();
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Reached only after a failure: whatever was filled in before the error is dropped, so the
  // caller gets either a whole skeleton or an empty one.
  out = {};
  return false;
}

}  // namespace rt::skel
