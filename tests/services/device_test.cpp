// The device service: the current year on the desk and in the double.
#include <gtest/gtest.h>

#include <ctime>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

namespace {

int local_year() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

struct YearCase {
  const char* setting;  // "" for none
  int year;             // 0: the local date's
};

TEST(DeskDevice, TheYearIsTheSettingWhenItIsANumberElseTheLocalDate) {
  for (YearCase c : {YearCase{"", 0}, YearCase{"2031", 2031}, YearCase{"1999", 1999},
                     YearCase{"20x1", 0}, YearCase{"next", 0}}) {
    rt::settings_clear();
    if (*c.setting) rt::setting_set("year", c.setting);
    rt::DeskDevice d;
    // The local date might turn over between the two reads only at midnight on 31 December.
    EXPECT_EQ(d.current_year(), c.year ? c.year : local_year()) << c.setting;
  }
  rt::settings_clear();
}

TEST(DeviceDouble, AnswersTheTestsYearAndRecordsTheCall) {
  test::Harness h({.before_start = [](rt::ServiceDoubles& d) { d.device->year = 2040; }, .bare = true});
  EXPECT_EQ(rt::current_year(), 2040);
  h.doubles().device->year = 2041;
  EXPECT_EQ(rt::current_year(), 2041);
  EXPECT_EQ(h.calls().count("current_year"), 2);
}

}  // namespace
