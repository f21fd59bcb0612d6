// The vehicle catalogue's lookups, inside and outside the table.
#include <gtest/gtest.h>

#include "shell/vehicle_catalogue.h"

namespace {

// The lookups return optionals, so each comparison checks both that the pair exists and what it
// holds.
TEST(Catalogue, NamesVoicesKindsAndOffsetsByGroupAndIndex) {
  EXPECT_EQ(pc::getTran(0, 2), "police");
  EXPECT_EQ(pc::getTran(2, 4), "hovercraft");
  EXPECT_EQ(pc::getTran(10, 3), "cupidon");
  EXPECT_EQ(pc::getTranSound(2, 1), "driver_BTR");
  EXPECT_EQ(pc::getType(0, 4), 2);
  EXPECT_EQ(pc::getType(3, 0), 3);
  EXPECT_EQ(pc::getAnimPos(0, 4), (std::array<double, 3>{0, 7, -1.11}));
}

// Index 4 is one past group 10's last name, group 4 has no names, and -1 lies below the table.
// Group 10 has names but no voice, type or offset at the indices asked.
TEST(Catalogue, APairOutsideTheTableGivesNoValue) {
  EXPECT_FALSE(pc::getTran(10, 4));
  EXPECT_FALSE(pc::getTran(4, 0));
  EXPECT_FALSE(pc::getTran(-1, 0));
  EXPECT_FALSE(pc::getAnimPos(10, 0));
  EXPECT_FALSE(pc::getTranSound(10, 0));
  EXPECT_FALSE(pc::getType(10, 1));
}

}  // namespace
