// Values, lists and maps by handle, JSON decoding, random numbers.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/random.h"
#include "platform/core/value.h"

namespace {

// A whole number prints bare, and one with a fraction is cut to two decimals, so 1.234 gives
// "1.23" and 0.5 gives "0.50". Negative zero must lose its sign.
TEST(Value, NumbersPrintLikeTheRuntime) {
  struct Case {
    double n;
    const char* text;
  } cases[] = {{3, "3"}, {-2, "-2"}, {0.5, "0.50"}, {1.234, "1.23"}, {-0.0, "0"}, {30, "30"}};
  for (const Case& c : cases) EXPECT_EQ(rt::Value(c.n).to_text(), c.text) << c.n;
  EXPECT_EQ(rt::Value("x").to_text(), "x");
  EXPECT_TRUE(rt::Value().is_undefined());
  // The argument of num is the answer for a value that holds no number. Getting -1 back shows that
  // even digits in a text are not converted.
  EXPECT_EQ(rt::Value("7").num(-1), -1);  // a text is no number
}

TEST(Value, JsonObjectsBecomeNestedMapsAndListsOwnedByTheirParent) {
  // Counted before decoding, so the comparison at the end also catches a nested map or list that
  // outlives its parent.
  int live = rt::ds_live_count();
  int m = rt::json_decode(R"({"id":"remote_assets","size":12.5,"ok":true,"none":null,
                              "inner":{"a":[1,"two",{"b":3}]}})");
  ASSERT_GE(m, 0);
  EXPECT_EQ(rt::ds_map_find_value(m, "id").str(), "remote_assets");
  EXPECT_EQ(rt::ds_map_find_value(m, "size").num(), 12.5);
  EXPECT_EQ(rt::ds_map_find_value(m, "ok").num(), 1);
  // A JSON null keeps its key. The lookup alone gives undefined for it, just as for a key that was
  // never set, so only ds_map_exists tells the two apart.
  EXPECT_TRUE(rt::ds_map_exists(m, "none"));
  EXPECT_TRUE(rt::ds_map_find_value(m, "none").is_undefined());
  ASSERT_TRUE(rt::ds_map_is_map(m, "inner"));
  // A nested container is stored as its handle in number form, hence the cast before it can be
  // used.
  int inner = static_cast<int>(rt::ds_map_find_value(m, "inner").num());
  int list = static_cast<int>(rt::ds_map_find_value(inner, "a").num());
  EXPECT_EQ(rt::ds_list_size(list), 3);
  EXPECT_EQ(rt::ds_list_find_value(list, 1).str(), "two");
  // Encoding is no exact mirror of the input: keys come out sorted, whole numbers gain ".0", and
  // true, held as 1, returns as 1.0.
  EXPECT_EQ(rt::json_encode(m),
            R"({"id":"remote_assets","inner":{"a":[1.0,"two",{"b":3.0}]},"none":null,"ok":1.0,"size":12.5})");
  rt::ds_map_destroy(m);
  EXPECT_EQ(rt::ds_live_count(), live);  // the nested ones went with it
  EXPECT_FALSE(rt::ds_list_exists(list));
}

TEST(Value, TextThatIsNoJsonObjectDecodesToNothing) {
  int live = rt::ds_live_count();
  for (const char* bad : {"", "ready", "[1,2]", "\"r\"", "{\"r\":", "{\"a\":1}}", "42"})
    EXPECT_EQ(rt::json_decode(bad), -1) << bad;
  // Two hundred open brackets are well-formed JSON but nested too deep, so the decoder must refuse
  // them.
  std::string deep(200, '[');
  EXPECT_EQ(rt::json_decode("{\"a\":" + deep + std::string(200, ']') + "}"), -1);
  // Braces inside texts are no nesting.
  int m = rt::json_decode("{\"a\":\"" + std::string(300, '{') + "\"}");
  EXPECT_GE(m, 0);
  rt::ds_map_destroy(m);
  // An unchanged count means the refused texts left no half-built containers behind.
  EXPECT_EQ(rt::ds_live_count(), live);
}

TEST(Value, StaleListAndMapHandlesAreHarmless) {
  int m = rt::ds_map_create();
  int l = rt::ds_list_create();
  rt::ds_map_destroy(m);
  rt::ds_list_destroy(l);
  // Writing through a dead handle must be dropped and must not bring the container back, which the
  // reads below confirm.
  rt::ds_map_set(m, "k", 1);
  rt::ds_list_add(l, 2);
  EXPECT_FALSE(rt::ds_map_exists(m, "k"));
  EXPECT_TRUE(rt::ds_map_find_value(m, "k").is_undefined());
  EXPECT_EQ(rt::ds_list_size(l), 0);
  EXPECT_TRUE(rt::ds_list_find_value(l, 0).is_undefined());
  rt::ds_map_destroy(m);
  EXPECT_EQ(rt::json_encode(m), "{}");
  EXPECT_NE(rt::ds_map_create(), m);  // handles are never reused
}

TEST(Value, ReplacingANestedMapFreesTheOldOne) {
  int live = rt::ds_live_count();
  int m = rt::ds_map_create();
  int a = rt::ds_map_create();
  // From here m owns a, so overwriting the key has to destroy a as well.
  rt::ds_map_add_map(m, "x", a);
  rt::ds_map_set(m, "x", 5);
  EXPECT_FALSE(rt::ds_map_exists_map(a));
  rt::ds_map_destroy(m);
  EXPECT_EQ(rt::ds_live_count(), live);
}

TEST(Random, RangesHoldTheirBounds) {
  rt::random_fix_seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = rt::irandom_range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
    double r = rt::random_range(-1, 1);
    // The real range leaves out its upper bound, while the whole-number range above includes both
    // ends.
    ASSERT_GE(r, -1);
    ASSERT_LT(r, 1);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  rt::random_unfix_seed();
}

TEST(Random, AFixedSeedMakesEveryReseedRepeat) {
  auto run = [] {
    rt::random_fix_seed(12345);
    std::vector<double> v;
    for (int round = 0; round < 3; ++round) {
      rt::randomize();
      for (int i = 0; i < 4; ++i) v.push_back(rt::random(1));
    }
    return v;
  };
  // Each run fixes the same seed and collects 3 x 4 = 12 draws across three reseeds, so equal
  // vectors mean randomize kept to the fixed seed.
  std::vector<double> a = run(), b = run();
  EXPECT_EQ(a, b);
  rt::random_fix_seed(54321);
  rt::randomize();
  EXPECT_NE(rt::random(1), a[0]);
  rt::random_unfix_seed();
}

}  // namespace
