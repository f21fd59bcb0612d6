// The device service: the current year on the desk and in the double, and which
// addresses url_open lets reach the device.
#include <gtest/gtest.h>

#include <ctime>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/services/device.h"
#include "platform/services/services.h"

namespace {

// tm_year counts from 1900, so 2031 is held as 131.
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

// The setting counts only when the whole text is a number: "20x1" starts with digits yet falls
// back to the local date.
TEST(DeskDevice, TheYearIsTheSettingWhenItIsANumberElseTheLocalDate) {
  for (YearCase c : {YearCase{"", 0}, YearCase{"2031", 2031}, YearCase{"1999", 1999},
                     YearCase{"20x1", 0}, YearCase{"next", 0}}) {
    rt::settings_clear();
    // An empty text leaves the setting unset, so the first case tests a missing setting and not an
    // empty one.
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
  // The year is changed after the start and the next call must see it, so the double has to read
  // the field on each call.
  h.doubles().device->year = 2041;
  EXPECT_EQ(rt::current_year(), 2041);
  EXPECT_EQ(h.calls().count("current_year"), 2);
}

}  // namespace

namespace {

struct UrlCase {
  const char* url;
  bool opens;
};

// The start of the address decides, compared exactly: a leading space or an upper-case scheme is
// refused, though a browser might accept either.
const UrlCase url_cases[] = {
    {"https://example.org/privacy", true},
    {"http://example.com/terms", true},
    {"market://details?id=com.example.game", true},
    {"itms-apps://apps.example.org/developer", true},
    {"javascript:x", false},
    {"file:///etc/passwd", false},
    {"intent://scan/#Intent;end", false},
    {"mailto:parents@example.com", false},
    {"ftp://example.com/a", false},
    {" https://example.com/a", false},
    {"HTTPS://EXAMPLE.COM/", false},
    {"", false},
};

TEST(UrlOpen, OnlyWebAndStoreAddressesReachTheDevice) {
  test::Harness h({.bare = true});
  for (const UrlCase& c : url_cases) {
    SCOPED_TRACE(c.url);
    h.calls().clear();
    h.clear_debug();
    rt::url_open(c.url);
    const auto calls = h.calls().calls("url_open");
    // The size is asserted before calls[0] is read, since indexing an empty list would be
    // undefined.
    ASSERT_EQ(calls.size(), c.opens ? 1u : 0u);
    if (c.opens) EXPECT_EQ(calls[0].args[0].str(), c.url);
    EXPECT_EQ(h.logged(std::string("url refused: ") + c.url), !c.opens);
  }
}

TEST(UrlOpen, TheDeskWithoutOpeningOnlyLogsTheAddress) {
  test::Harness h({.bare = true});
  rt::setting_set("desk_open_urls", "0");
  // The real desk device replaces the harness's double, so opening is switched off first;
  // otherwise the accepted addresses could open on the machine running the tests.
  rt::services().device = std::make_unique<rt::DeskDevice>();
  for (const UrlCase& c : url_cases) {
    SCOPED_TRACE(c.url);
    h.clear_debug();
    rt::url_open(c.url);
    EXPECT_EQ(h.logged(std::string("url: ") + c.url), c.opens);
    // The refusal is logged just as with the double, so it does not depend on which device is
    // installed.
    EXPECT_EQ(h.logged(std::string("url refused: ") + c.url), !c.opens);
  }
  rt::settings_clear();
}

}  // namespace
