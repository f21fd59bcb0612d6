// f_real: sizes that a service sends as texts.
#include <gtest/gtest.h>

#include "shell/f_real.h"

namespace {

TEST(FReal, BlanksAreDroppedAndAnythingElseThatIsNoNumberIsZero) {
  struct Case {
    rt::Value v;
    double want;
  } cases[] = {
      {"1 024", 1024}, {" 42 ", 42}, {"1.5", 1.5}, {"-3", -3}, {"2e3", 2000},
      {"", 0},         {"n/a", 0},   {rt::Value{}, 0},          {"12kB", 0},
      {"1.2.3", 0},    {"0x10", 0},  {"1e999", 0},              {"inf1", 0},
      {7.5, 7.5},
  };
  for (const Case& c : cases) EXPECT_EQ(pc::f_real(c.v), c.want) << c.v.to_text();
}

}  // namespace
