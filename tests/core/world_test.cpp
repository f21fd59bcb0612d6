#include <gtest/gtest.h>
#include "platform/core/world.h"
TEST(World, Builds) { rt::World w; EXPECT_EQ(w.instance_count(), 0); }
