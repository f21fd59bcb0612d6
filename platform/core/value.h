// value.h: the number-or-text value of the runtime, with lists and maps by handle.
//
// A Value is undefined, a number (double) or a text. Lists (ordered Values) and maps
// (text keys to Values) live in registries and are reached by integer handles, never
// by pointer, so a stale handle is harmless: every call on one does nothing and
// returns undefined, 0 or false. Handles are never reused.
// Depends on: handles.h.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

class Value {
 public:
  Value() = default;
  Value(double n) : v_(n) {}
  Value(int n) : v_(static_cast<double>(n)) {}
  Value(long n) : v_(static_cast<double>(n)) {}
  Value(long long n) : v_(static_cast<double>(n)) {}
  Value(bool b) : v_(b ? 1.0 : 0.0) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}

  bool is_undefined() const { return std::holds_alternative<std::monostate>(v_); }
  bool is_number() const { return std::holds_alternative<double>(v_); }
  bool is_string() const { return std::holds_alternative<std::string>(v_); }

  // The number, or `fallback` for text and undefined.
  double num(double fallback = 0) const { return is_number() ? std::get<double>(v_) : fallback; }
  // The text, or "" for numbers and undefined (see to_text for a printed number).
  const std::string& str() const;
  // Numbers print like the runtime's string(): whole numbers without a fraction,
  // others with up to two decimals.
  std::string to_text() const;

  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  std::variant<std::monostate, double, std::string> v_;
};

// Prints a number the way the runtime's string() does ("3", "0.50" -> "0.50").
std::string number_text(double n);

// `n` as an int when it is a whole number inside int's range; nullopt for a
// fraction, a number out of range, NaN or an infinity. Numbers from outside (files,
// service replies, JSON) become ints only through here: casting a double that does
// not fit straight to int is undefined behaviour.
std::optional<int> whole_int(double n);

// ---- lists -------------------------------------------------------------------
int ds_list_create();
void ds_list_destroy(int list);
bool ds_list_exists(int list);
void ds_list_add(int list, Value v);
int ds_list_size(int list);
Value ds_list_find_value(int list, int pos);
int ds_list_find_index(int list, const Value& v);  // -1 when absent
void ds_list_set(int list, int pos, Value v);       // grows the list as needed
void ds_list_delete(int list, int pos);
void ds_list_insert(int list, int pos, Value v);
void ds_list_clear(int list);
// Marks entry `pos` as holding a nested map or list that the list owns.
void ds_list_mark_as_map(int list, int pos);
void ds_list_mark_as_list(int list, int pos);

// ---- maps --------------------------------------------------------------------
int ds_map_create();
void ds_map_destroy(int map);  // also destroys nested maps and lists it owns
bool ds_map_exists_map(int map);
bool ds_map_exists(int map, const std::string& key);
Value ds_map_find_value(int map, const std::string& key);
void ds_map_set(int map, const std::string& key, Value v);
void ds_map_delete(int map, const std::string& key);
int ds_map_size(int map);
std::vector<std::string> ds_map_keys(int map);  // in key order
void ds_map_clear(int map);
// Stores a nested map or list that the map then owns.
void ds_map_add_map(int map, const std::string& key, int nested);
void ds_map_add_list(int map, const std::string& key, int nested);
bool ds_map_is_map(int map, const std::string& key);
bool ds_map_is_list(int map, const std::string& key);
// The entry's own value: undefined when it is absent or holds a nested map or list
// (whose number is only a handle).
Value ds_map_find_plain(int map, const std::string& key);
// The entry as a whole number (see whole_int); nullopt when it is absent, text, a
// nested map or list, a fraction or out of int's range.
std::optional<int> ds_map_find_int(int map, const std::string& key);

// ---- JSON --------------------------------------------------------------------
// Decodes a JSON object into a new map (objects become maps, arrays lists, true and
// false 1 and 0, null undefined; nested ones are owned by their parent). Returns -1
// for text that is not a JSON object.
int json_decode(const std::string& text);
// Encodes a map (with nested maps and lists) as compact JSON; "{}" for a stale map.
std::string json_encode(int map);

// Live list and map counts, for leak tests.
int ds_live_count();
// Frees every list and map (app restart and shutdown).
void ds_reset();

}  // namespace rt
