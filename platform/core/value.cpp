/*
 * Keeps lists and maps in two registries keyed by handle and converts them to and from JSON. Each
 * entry carries a Nest tag beside its value; the tag, not the number, makes a container the owner
 * of the one it holds. release() follows that tag when an entry is overwritten, deleted or
 * cleared, or when its container is destroyed. JSON decoding builds the same tagged entries, and
 * encoding walks them back.
 */
#include "platform/core/value.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/core/handles.h"

namespace rt {

// Returns a reference, so the empty text has to be a static that outlives the call.
const std::string& Value::str() const {
  static const std::string empty;
  return is_string() ? std::get<std::string>(v_) : empty;
}

std::string number_text(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "inf" : "-inf";
  char buf[64];
  // 3 prints as "3" and 0.5 as "0.50"; from 1e15 on, whole numbers take the two-decimal branch as
  // well.
  if (n == std::floor(n) && std::fabs(n) < 1e15) {
    std::snprintf(buf, sizeof buf, "%.0f", n);
  } else {
    std::snprintf(buf, sizeof buf, "%.2f", n);
  }
  std::string s = buf;
  // Negative zero equals its own floor and prints as "-0", so the sign is dropped here.
  if (s == "-0") s = "0";
  return s;
}

std::optional<int> whole_int(double n) {
  // Both bounds are exact doubles; NaN fails every comparison.
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // 2147483647.0 passes, 2147483648.0 fails the upper bound and 2.5 fails the trunc test; the cast
  // below is reached only by values that fit.
  if (!(n >= lo && n <= hi) || n != std::trunc(n)) return std::nullopt;
  return static_cast<int>(n);
}

std::string Value::to_text() const {
  if (is_string()) return str();
  if (is_number()) return number_text(num());
  return "undefined";
}

namespace {

enum class Nest : uint8_t { none, map, list };

// One stored slot. With nest set, value is the handle of a container that this slot owns; with
// Nest::none, a number that happens to equal a handle is just a number.
struct Entry {
  Value value;
  Nest nest = Nest::none;
};

struct List {
  std::vector<Entry> items;
};
struct Map {
  std::map<std::string, Entry> items;
};

std::unordered_map<int, std::unique_ptr<List>>& lists() {
  static std::unordered_map<int, std::unique_ptr<List>> l;
  return l;
}
std::unordered_map<int, std::unique_ptr<Map>>& maps() {
  static std::unordered_map<int, std::unique_ptr<Map>> m;
  return m;
}

List* list_of(int h) {
  auto it = lists().find(h);
  return it == lists().end() ? nullptr : it->second.get();
}
Map* map_of(int h) {
  auto it = maps().find(h);
  return it == maps().end() ? nullptr : it->second.get();
}

// Destroys the container an entry owns, which releases its own entries in turn, so the call
// recurses through the nested tree. A marked value that is not a number becomes -1, which no
// registry holds, and nothing happens.
void release(const Entry& e) {
  if (e.nest == Nest::map) ds_map_destroy(static_cast<int>(e.value.num(-1)));
  if (e.nest == Nest::list) ds_list_destroy(static_cast<int>(e.value.num(-1)));
}

}  // namespace

// ---- lists -------------------------------------------------------------------
int ds_list_create() {
  int h = next_resource_handle();
  lists()[h] = std::make_unique<List>();
  return h;
}

void ds_list_destroy(int list) {
  auto it = lists().find(list);
  if (it == lists().end()) return;
  // The list leaves the registry before its entries are released, so one that contains itself,
  // directly or through a child, finds its handle gone and the recursion ends.
  std::unique_ptr<List> owned = std::move(it->second);
  lists().erase(it);
  for (const Entry& e : owned->items) release(e);
}

bool ds_list_exists(int list) { return list_of(list) != nullptr; }

void ds_list_add(int list, Value v) {
  if (List* l = list_of(list)) l->items.push_back({std::move(v), Nest::none});
}

int ds_list_size(int list) {
  List* l = list_of(list);
  return l ? static_cast<int>(l->items.size()) : 0;
}

Value ds_list_find_value(int list, int pos) {
  List* l = list_of(list);
  if (!l || pos < 0 || pos >= static_cast<int>(l->items.size())) return {};
  return l->items[pos].value;
}

// Equality compares the type too: the number 1 does not match the text "1". A nested entry matches
// by its handle number.
int ds_list_find_index(int list, const Value& v) {
  List* l = list_of(list);
  if (!l) return -1;
  for (size_t i = 0; i < l->items.size(); ++i)
    if (l->items[i].value == v) return static_cast<int>(i);
  return -1;
}

void ds_list_set(int list, int pos, Value v) {
  List* l = list_of(list);
  if (!l || pos < 0) return;
  // Skipped positions become undefined: setting position 4 in a list of 2 resizes it to 5 and
  // leaves 2 and 3 undefined.
  if (pos >= static_cast<int>(l->items.size())) l->items.resize(pos + 1);
  release(l->items[pos]);
  // The new value comes in unmarked, so a handle stored here is not owned until one of the mark
  // calls below is made.
  l->items[pos] = {std::move(v), Nest::none};
}

void ds_list_delete(int list, int pos) {
  List* l = list_of(list);
  if (!l || pos < 0 || pos >= static_cast<int>(l->items.size())) return;
  // The entry is copied out and erased first, because its release may run back into this list when
  // containers hold each other; nothing touches l afterwards.
  Entry e = l->items[pos];
  l->items.erase(l->items.begin() + pos);
  release(e);
}

void ds_list_insert(int list, int pos, Value v) {
  List* l = list_of(list);
  if (!l || pos < 0) return;
  // A position past the end appends and leaves no gap, unlike ds_list_set: inserting at 9 in a
  // list of 2 lands at 2.
  if (pos > static_cast<int>(l->items.size())) pos = static_cast<int>(l->items.size());
  l->items.insert(l->items.begin() + pos, Entry{std::move(v), Nest::none});
}

void ds_list_clear(int list) {
  List* l = list_of(list);
  if (!l) return;
  // The entries move aside so that the list is already empty while their nested containers are
  // destroyed.
  std::vector<Entry> old = std::move(l->items);
  l->items.clear();
  for (const Entry& e : old) release(e);
}

// Sets the tag without looking at the value. From then on, overwriting or deleting the entry
// destroys the map with that handle.
void ds_list_mark_as_map(int list, int pos) {
  List* l = list_of(list);
  if (l && pos >= 0 && pos < static_cast<int>(l->items.size())) l->items[pos].nest = Nest::map;
}
void ds_list_mark_as_list(int list, int pos) {
  List* l = list_of(list);
  if (l && pos >= 0 && pos < static_cast<int>(l->items.size())) l->items[pos].nest = Nest::list;
}

// ---- maps --------------------------------------------------------------------
int ds_map_create() {
  int h = next_resource_handle();
  maps()[h] = std::make_unique<Map>();
  return h;
}

void ds_map_destroy(int map) {
  auto it = maps().find(map);
  if (it == maps().end()) return;
  // Unregistered before the release for the same reason as in ds_list_destroy: a cycle ends at the
  // missing handle.
  std::unique_ptr<Map> owned = std::move(it->second);
  maps().erase(it);
  for (const auto& [k, e] : owned->items) release(e);
}

bool ds_map_exists_map(int map) { return map_of(map) != nullptr; }

// Tells a key stored with an undefined value from an absent one, which ds_map_find_value cannot
// do.
bool ds_map_exists(int map, const std::string& key) {
  Map* m = map_of(map);
  return m && m->items.count(key) > 0;
}

Value ds_map_find_value(int map, const std::string& key) {
  Map* m = map_of(map);
  if (!m) return {};
  auto it = m->items.find(key);
  return it == m->items.end() ? Value{} : it->second.value;
}

namespace {
void map_put(int map, const std::string& key, Value v, Nest nest) {
  Map* m = map_of(map);
  if (!m) {
    // The caller has handed the nested container over, and with no map to take it nobody would
    // free it, so it is destroyed here.
    if (nest != Nest::none) release({v, nest});
    return;
  }
  auto it = m->items.find(key);
  if (it != m->items.end()) {
    // The old entry is copied out and replaced first, so neither the iterator nor the map is read
    // once its release starts destroying containers.
    Entry old = it->second;
    it->second = {std::move(v), nest};
    release(old);
  } else {
    m->items.emplace(key, Entry{std::move(v), nest});
  }
}
}  // namespace

void ds_map_set(int map, const std::string& key, Value v) { map_put(map, key, std::move(v), Nest::none); }
void ds_map_add_map(int map, const std::string& key, int nested) { map_put(map, key, nested, Nest::map); }
void ds_map_add_list(int map, const std::string& key, int nested) { map_put(map, key, nested, Nest::list); }

bool ds_map_is_map(int map, const std::string& key) {
  Map* m = map_of(map);
  if (!m) return false;
  auto it = m->items.find(key);
  return it != m->items.end() && it->second.nest == Nest::map;
}
bool ds_map_is_list(int map, const std::string& key) {
  Map* m = map_of(map);
  if (!m) return false;
  auto it = m->items.find(key);
  return it != m->items.end() && it->second.nest == Nest::list;
}

Value ds_map_find_plain(int map, const std::string& key) {
  Map* m = map_of(map);
  if (!m) return {};
  auto it = m->items.find(key);
  return it == m->items.end() || it->second.nest != Nest::none ? Value{} : it->second.value;
}

std::optional<int> ds_map_find_int(int map, const std::string& key) {
  Value v = ds_map_find_plain(map, key);
  return v.is_number() ? whole_int(v.num()) : std::nullopt;
}

void ds_map_delete(int map, const std::string& key) {
  Map* m = map_of(map);
  if (!m) return;
  auto it = m->items.find(key);
  if (it == m->items.end()) return;
  Entry old = it->second;
  m->items.erase(it);
  release(old);
}

int ds_map_size(int map) {
  Map* m = map_of(map);
  return m ? static_cast<int>(m->items.size()) : 0;
}

// Returns copies of the keys, so a caller may change the map while walking them.
std::vector<std::string> ds_map_keys(int map) {
  std::vector<std::string> keys;
  if (Map* m = map_of(map))
    for (const auto& [k, e] : m->items) keys.push_back(k);
  return keys;
}

void ds_map_clear(int map) {
  Map* m = map_of(map);
  if (!m) return;
  auto old = std::move(m->items);
  m->items.clear();
  for (const auto& [k, e] : old) release(e);
}

// ---- JSON --------------------------------------------------------------------
namespace {

using json = nlohmann::json;

// Converts one JSON value; nested containers come back as handles with their kind.
Entry from_json(const json& j);

int map_from_json(const json& obj) {
  int m = ds_map_create();
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    Entry e = from_json(it.value());
    // The nested container is complete by now; passing its tag along makes m its owner.
    map_put(m, it.key(), e.value, e.nest);
  }
  return m;
}

int list_from_json(const json& arr) {
  int l = ds_list_create();
  // This pointer stays good while nested items register more lists, since growth of the registry
  // does not move the List itself.
  List* lp = list_of(l);
  for (const json& item : arr) lp->items.push_back(from_json(item));
  return l;
}

Entry from_json(const json& j) {
  switch (j.type()) {
    case json::value_t::object: return {map_from_json(j), Nest::map};
    case json::value_t::array: return {list_from_json(j), Nest::list};
    case json::value_t::string: return {j.get<std::string>(), Nest::none};
    case json::value_t::boolean: return {j.get<bool>() ? 1.0 : 0.0, Nest::none};
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    // Every number becomes a double, so integers beyond 2^53 may lose their last digits:
    // 9007199254740993 is stored as 9007199254740992.
    case json::value_t::number_float: return {j.get<double>(), Nest::none};
    default: return {};
  }
}

json to_json(const Entry& e, int depth);

json map_to_json(int map, int depth) {
  json out = json::object();
  Map* m = map_of(map);
  // The root has depth 0, and a container at depth 65 is written empty. The limit also ends the
  // walk when a map contains itself.
  if (!m || depth > 64) return out;
  for (const auto& [k, e] : m->items) out[k] = to_json(e, depth + 1);
  return out;
}

json list_to_json(int list, int depth) {
  json out = json::array();
  List* l = list_of(list);
  if (!l || depth > 64) return out;
  for (const Entry& e : l->items) out.push_back(to_json(e, depth + 1));
  return out;
}

json to_json(const Entry& e, int depth) {
  if (e.nest == Nest::map) return map_to_json(static_cast<int>(e.value.num(-1)), depth);
  if (e.nest == Nest::list) return list_to_json(static_cast<int>(e.value.num(-1)), depth);
  // Stored as a floating-point JSON number, so 3 is written as 3.0, and a decoded true comes back
  // out as 1.0.
  if (e.value.is_number()) return e.value.num();
  if (e.value.is_string()) return e.value.str();
  return nullptr;
}

}  // namespace

int json_decode(const std::string& text) {
  // Our own conversion recurses, so refuse absurdly deep nesting from outside input.
  bool too_deep = false;
  json::parser_callback_t watch = [&too_deep](int depth, json::parse_event_t, json&) {
    // Past the limit the callback rejects whatever follows. The flag is kept because a parse with
    // rejected parts may still return a value.
    if (depth > 128) too_deep = true;
    return !too_deep;
  };
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // line turns into -1.
  json j = json::parse(text, watch, false);
  if (too_deep || j.is_discarded() || !j.is_object()) return -1;
  return map_from_json(j);
}

// A text that is not valid UTF-8 (cut in half, say) would make dump() throw; it is
// written with U+FFFD in place of the bad bytes instead.
std::string json_encode(int map) {
  return map_to_json(map, 0).dump(-1, ' ', false, json::error_handler_t::replace);
}

int ds_live_count() { return static_cast<int>(lists().size() + maps().size()); }

// Ownership need not be followed when both registries are emptied together. The handle counters
// are left alone, so old handles stay stale.
void ds_reset() {
  lists().clear();
  maps().clear();
}

}  // namespace rt
