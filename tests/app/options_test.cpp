// The desk build's command line.
#include <gtest/gtest.h>

#include <vector>

#include "app/app.h"
#include "platform/core/settings.h"

namespace {

// Puts a program name in slot 0, as in a real argv, so the tests list only the options. The vector
// is taken by value, so the insertion leaves the caller's list alone.
bool parse(std::vector<const char*> args, app::Options& o, std::string& err) {
  args.insert(args.begin(), "police-chase");
  return app::parse_options(static_cast<int>(args.size()), const_cast<char**>(args.data()), o, err);
}

TEST(Options, GoodCommandLines) {
  app::Options o;
  std::string err;
  ASSERT_TRUE(parse({"--os", "android", "--headless", "--frames", "120", "--seed", "9", "--data-dir", "/tmp/x",
                     "--window", "1440x575", "--screenshot", "a.png", "--at", "30", "--set", "save_key=abc"},
                    o, err))
      << err;
  EXPECT_EQ(o.os, rt::Os::android);
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.file_area, "/tmp/x");
  EXPECT_EQ(o.window_w, 1440);
  EXPECT_EQ(o.window_h, 575);
  EXPECT_EQ(o.screenshot, "a.png");
  EXPECT_EQ(o.screenshot_at, 30);
  EXPECT_EQ(rt::setting("save_key", ""), "abc");
  // The --set value goes into the runtime's settings, not into Options, so it would outlast this
  // test if it were not cleared.
  rt::settings_clear();
}

TEST(Options, BadCommandLinesSayWhy) {
  struct Case {
    std::vector<const char*> args;
    const char* error_part;
  } cases[] = {
      {{"--os", "windows"}, "unknown os"},
      {{"--os"}, "needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-3"}, "whole number"},
      {{"--window", "800"}, "WxH"},
      {{"--window", "10x10"}, "WxH"},
      {{"--set", "=x"}, "NAME=VALUE"},
      {{"--fly"}, "unknown option"},
  };
  // Options and error text are new for each case, so no message can carry over. Only a part of the
  // message is compared. 10x10 has the right form and is refused all the same, so the numbers
  // count too.
  for (const Case& c : cases) {
    app::Options o;
    std::string err;
    EXPECT_FALSE(parse(c.args, o, err)) << c.args[0];
    EXPECT_NE(err.find(c.error_part), std::string::npos) << err;
  }
}

}  // namespace
