#include <gtest/gtest.h>
#include "platform/core/value.h"
TEST(Value, Builds) { EXPECT_EQ(rt::Value(3).to_text(), "3"); }
