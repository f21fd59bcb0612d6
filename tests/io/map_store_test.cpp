// The encrypted map store: round trips, the file layout, and every kind of bad file
// loading as -1 without a crash or a leaked map.
#include <random>

#include "io_fixture.h"
#include "platform/core/value.h"
#include "platform/io/map_store.h"
#include "platform/io/text_file.h"

namespace iotest {
namespace {

// These tests save a map through the store and load it back, checking the values, the bytes on
// disk and the number of live structures. Saving turns the map into JSON, seals it with a key and
// writes a header, a nonce and the sealed bytes; loading goes the other way and returns the handle
// of a new map, or -1. The fixture builds one sample map and can hand out the bytes of its saved
// file, which the tests then inspect or damage. Maps are handles that the caller must destroy, so
// a count taken before the work shows up leaks.
class MapStore : public IoTest {
 protected:
  // A map with numbers, texts in several scripts and a nested map holding a list.
  int sample_map() {
    int m = rt::ds_map_create();
    rt::ds_map_set(m, "start_counter", 12);
    rt::ds_map_set(m, "negative", -3);
    // 0.1 and 1e300 are compared exactly after loading, so numbers must be stored with full
    // precision.
    rt::ds_map_set(m, "fraction", 0.1);
    rt::ds_map_set(m, "huge", 1e300);
    rt::ds_map_set(m, "empty", "");
    rt::ds_map_set(m, "text", "Привет, 中文, مرحبا, Tiếng Việt, 🚓");
    rt::ds_map_set(m, "rm_menu_discovered", 1);
    rt::ds_map_set(m, "ключ", "значение");
    int inner = rt::ds_map_create();
    rt::ds_map_set(inner, "level_save", 4);
    int list = rt::ds_list_create();
    rt::ds_list_add(list, "a");
    rt::ds_list_add(list, 2.5);
    // Adding the list this way ties it to the inner map, and the next line ties that map to m.
    // Destroying m then frees all three, so the nested handles must not be destroyed separately.
    rt::ds_map_add_list(inner, "items", list);
    rt::ds_map_add_map(m, "inner", inner);
    return m;
  }
  // Leaves game.data on disk as well as returning its bytes, which some tests rely on. It uses
  // EXPECT because ASSERT needs a function that returns void.
  std::string saved_file() {
    int m = sample_map();
    EXPECT_TRUE(rt::ds_map_secure_save(m, "game.data"));
    rt::ds_map_destroy(m);
    return *rt::file_text_read_all("game.data");
  }
};

TEST_F(MapStore, RoundTripKeepsNumbersTextsAndNestedMaps) {
  // Taken before the first map is made, so the final check covers the sample, the loaded copy and
  // the structures nested in both.
  int live = rt::ds_live_count();
  int m = sample_map();
  ASSERT_TRUE(rt::ds_map_secure_save(m, "game.data"));
  int back = rt::ds_map_secure_load("game.data");
  ASSERT_GE(back, 0);
  // The loaded map is a separate one, so both have to be destroyed.
  EXPECT_NE(back, m);
  EXPECT_EQ(rt::json_encode(back), rt::json_encode(m));
  EXPECT_EQ(rt::ds_map_find_value(back, "start_counter").num(), 12);
  EXPECT_EQ(rt::ds_map_find_value(back, "fraction").num(), 0.1);
  EXPECT_EQ(rt::ds_map_find_value(back, "huge").num(), 1e300);
  EXPECT_EQ(rt::ds_map_find_value(back, "text").str(), "Привет, 中文, مرحبا, Tiếng Việt, 🚓");
  EXPECT_EQ(rt::ds_map_find_value(back, "ключ").str(), "значение");
  ASSERT_TRUE(rt::ds_map_is_map(back, "inner"));
  // A nested map is held in its parent as a handle number, hence the cast.
  int inner = static_cast<int>(rt::ds_map_find_value(back, "inner").num());
  EXPECT_EQ(rt::ds_map_find_value(inner, "level_save").num(), 4);
  ASSERT_TRUE(rt::ds_map_is_list(inner, "items"));
  rt::ds_map_destroy(back);
  rt::ds_map_destroy(m);
  EXPECT_EQ(rt::ds_live_count(), live);
}

TEST_F(MapStore, FileIsHeaderNonceAndSealedJsonWithNoPlainText) {
  int m = sample_map();
  std::string json = rt::json_encode(m);
  rt::ds_map_destroy(m);
  std::string a = saved_file();
  std::string b = saved_file();
  // Four letters followed by a version byte of 1.
  EXPECT_EQ(a.substr(0, 5), std::string("PCMS\x01", 5));
  // 5 bytes of header, 24 of nonce and 16 added by sealing make 45, and the JSON adds its own
  // length, so it is neither padded nor compressed.
  EXPECT_EQ(a.size(), 5 + 24 + 16 + json.size());
  EXPECT_EQ(a.find("start_counter"), std::string::npos);
  EXPECT_NE(a.substr(5, 24), b.substr(5, 24));  // a fresh nonce every save
  EXPECT_EQ(area_entries(), std::set<std::string>{"game.data"});
}

TEST_F(MapStore, OwnKeyFromTheSettingRoundTrips) {
  rt::setting_set("save_key", "another app key");
  // Called for the file it leaves behind; saving and loading both run under the key set above.
  saved_file();
  int back = rt::ds_map_secure_load("game.data");
  EXPECT_EQ(rt::ds_map_find_value(back, "start_counter").num(), 12);
  rt::ds_map_destroy(back);
}

TEST_F(MapStore, AStaleMapIsNotSaved) {
  int m = rt::ds_map_create();
  rt::ds_map_destroy(m);
  // The handle is still a number but no longer names a map. The refusal must come before any file
  // is made, or an existing save could be lost.
  EXPECT_FALSE(rt::ds_map_secure_save(m, "game.data"));
  EXPECT_FALSE(rt::file_exists("game.data"));
}

TEST_F(MapStore, EveryBadFileLoadsAsMinusOneAndLeaksNothing) {
  const std::string good = saved_file();
  // A fixed seed gives the same garbage on every run, so a failure can be repeated.
  std::mt19937 rng(5);
  std::string garbage(good.size(), '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  std::string wrong_magic = good;
  wrong_magic[0] = 'X';
  std::string wrong_version = good;
  // Byte 4 is the version, here raised from 1 to 2.
  wrong_version[4] = 2;

  struct Case {
    std::string what;
    std::optional<std::string> file;  // nullopt: no file at all
    std::string key;                  // the setting "save_key" while loading; "" for the default
  };
  // The rows fail at different depths: some at the header, some when unsealing, and the "sealed"
  // ones mostly unseal correctly and fail on their content, which must be a JSON object.
  std::vector<Case> cases = {
      {"missing", std::nullopt, ""},
      {"empty", "", ""},
      {"garbage", garbage, ""},
      {"garbage with our header", "PCMS\x01" + garbage.substr(5), ""},
      {"wrong magic", wrong_magic, ""},
      {"wrong version", wrong_version, ""},
      {"wrong key", good, "not the key"},
      {"sealed array", rt::secure_seal("[1,2]"), ""},
      {"sealed number", rt::secure_seal("42"), ""},
      {"sealed nothing", rt::secure_seal(""), ""},
      {"sealed broken json", rt::secure_seal("{\"a\":"), ""},
      {"sealed deep json", rt::secure_seal(std::string(200, '[') + std::string(200, ']')), ""},
      {"sealed with a trailing byte", rt::secure_seal("{}") + "x", ""},
  };
  // The cuts fall on both sides of each boundary: 5 ends the header, 29 (5 + 24) ends the nonce,
  // and 45 (29 + 16) leaves a complete frame with no JSON in it.
  for (size_t cut : {size_t{1}, size_t{4}, size_t{5}, size_t{28}, size_t{29}, size_t{44}, size_t{45},
                     good.size() / 2, good.size() - 1})
    cases.push_back({"truncated to " + std::to_string(cut), good.substr(0, cut), ""});
  for (size_t i = 0; i < good.size(); ++i) {
    std::string flipped = good;
    // Changes one bit per file and moves through the bit positions: byte 9 has bit 1 flipped (9 %
    // 8 = 1). A change in the header, the nonce or the sealed part must be noticed alike.
    flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
    cases.push_back({"bit flipped in byte " + std::to_string(i), flipped, ""});
  }

  int live = rt::ds_live_count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // saved_file and the previous case leave a file here, which would make the "missing" case load
    // something.
    rt::file_delete("game.data");
    if (c.file) {
      ASSERT_TRUE(rt::file_text_write_all("game.data", *c.file));
    }
    if (!c.key.empty()) rt::setting_set("save_key", c.key);
    EXPECT_EQ(rt::ds_map_secure_load("game.data"), -1);
    // Brings back the default key, so a wrong key does not become the reason the following cases
    // fail.
    rt::settings_clear();
    // Checked after each case, so a leak is reported under the case that caused it.
    EXPECT_EQ(rt::ds_live_count(), live);
  }
  // The good file itself still loads, so the cases above failed for their own reason.
  ASSERT_TRUE(rt::file_text_write_all("game.data", good));
  int back = rt::ds_map_secure_load("game.data");
  EXPECT_GE(back, 0);
  rt::ds_map_destroy(back);
}

TEST_F(MapStore, SealedObjectLoadsAndTextThatIsNotUtf8DoesNotBreakTheSave) {
  // Sealed by hand from JSON text, which shows that loading does not depend on a map having been
  // saved first.
  ASSERT_TRUE(rt::file_text_write_all("game.data", rt::secure_seal(R"({"race_tutorial":0})")));
  int back = rt::ds_map_secure_load("game.data");
  EXPECT_EQ(rt::ds_map_find_value(back, "race_tutorial").num(), 0);
  rt::ds_map_destroy(back);

  int m = rt::ds_map_create();
  rt::ds_map_set(m, "cut", std::string("\xD0", 1));  // half a Cyrillic letter
  // The save succeeds by replacing the bad byte, so such text does not come back byte for byte:
  // one byte goes in and the three bytes of the replacement character come out.
  EXPECT_TRUE(rt::ds_map_secure_save(m, "game.data"));
  back = rt::ds_map_secure_load("game.data");
  EXPECT_EQ(rt::ds_map_find_value(back, "cut").str(), "\xEF\xBF\xBD");  // U+FFFD
  rt::ds_map_destroy(back);
  rt::ds_map_destroy(m);
}

}  // namespace
}  // namespace iotest
