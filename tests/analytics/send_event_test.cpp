// send_event: the nested JSON text, the desk echo, the argument count, escaping.
#include <gtest/gtest.h>

#include "harness.h"
#include "services/send_event.h"

namespace {

// Each case must reach exactly one of the two service calls: a null json expects the plain one,
// any other expects the _ext call with the text as its second argument. The last value is the
// innermost one and numbers become text, so ("funnel", "rm_menu", "enter", 3) ends in "enter":"3".
TEST(SendEvent, ValuesNestIntoOneJsonTextAndTheDeskEchoesThem) {
  test::Harness h({.bare = true});
  struct Case {
    std::function<void()> send;
    const char* json;  // nullptr: sent without parameters
    const char* line;
  } cases[] = {
      {[] { pc::send_event("new_session"); }, nullptr, "$$ new_session"},
      {[] { pc::send_event("session_numb", "1"); }, R"({"1":""})", "$$ session_numb: 1"},
      {[] { pc::send_event("other", "whats_new", 2); }, R"({"whats_new":"2"})", "$$ other->whats_new: 2"},
      {[] { pc::send_event("funnel", "rm_menu", "enter", 3); }, R"({"rm_menu":{"enter":"3"}})",
       "$$ funnel->rm_menu->enter:  3"},
      {[] { pc::send_event("e", "a", "b", "c", "d"); }, R"({"a":{"b":{"c":"d"}}})", "$$ e->a->b->c: d"},
      {[] { pc::send_event("e", "a", "b", "c", "d", "e"); }, R"({"a":{"b":{"c":{"d":"e"}}}})",
       "$$ e->a->b->c->d: e"},
  };
  for (const Case& c : cases) {
    // One harness serves all the cases, so both logs are emptied first; otherwise the second case
    // with parameters would already find two _ext calls.
    h.calls().clear();
    h.clear_debug();
    c.send();
    auto bare = h.calls().calls("Yandex_reportEvent");
    auto ext = h.calls().calls("Yandex_reportEvent_ext");
    if (c.json) {
      ASSERT_EQ(ext.size(), 1u) << c.line;
      EXPECT_EQ(ext[0].args[1].str(), c.json);
      EXPECT_TRUE(bare.empty());
    } else {
      ASSERT_EQ(bare.size(), 1u);
      EXPECT_TRUE(ext.empty());
    }
    EXPECT_EQ(h.debug_lines(), std::vector<std::string>{c.line});
  }
}

// The table above goes up to an event name with five values. Six values, like no argument at all,
// give only the notice, one line per refused call.
TEST(SendEvent, NoArgumentOrTooManySendNothing) {
  test::Harness h({.bare = true});
  pc::send_event();
  pc::send_event("e", 1, 2, 3, 4, 5, 6);
  EXPECT_TRUE(h.calls().calls("Yandex_reportEvent").empty());
  EXPECT_TRUE(h.calls().calls("Yandex_reportEvent_ext").empty());
  EXPECT_EQ(h.debug_lines(), (std::vector<std::string>{"------ wrong argument count! -------",
                                                       "------ wrong argument count! -------"}));
}

TEST(SendEvent, ValuesThatNeedEscapingCannotBreakTheJson) {
  test::Harness h({.bare = true});
  pc::send_event("other", "Catched_errors", "bad \"quote\" \\ and\nline", "Привет");
  auto ext = h.calls().calls("Yandex_reportEvent_ext");
  ASSERT_EQ(ext.size(), 1u);
  EXPECT_EQ(ext[0].args[1].str(), "{\"Catched_errors\":{\"bad \\\"quote\\\" \\\\ and\\u000aline\":\"Привет\"}}");
  int m = rt::json_decode(ext[0].args[1].str());
  ASSERT_GE(m, 0);  // still one well-formed object
  rt::ds_map_destroy(m);
}

TEST(SendEvent, OnlyTheDeskEchoes) {
  test::Harness h({.os = rt::Os::android, .bare = true});
  // Lines already written during start-up would spoil the check for an empty log.
  h.clear_debug();
  pc::send_event("session");
  EXPECT_TRUE(h.debug_lines().empty());
  EXPECT_EQ(h.calls().count("Yandex_reportEvent"), 1);
}

}  // namespace
