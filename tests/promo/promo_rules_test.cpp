// What the promotion widgets share: the links they may open and the app's own
// package identifier on each system.
#include <gtest/gtest.h>

#include "harness.h"
#include "services/promo_rules.h"

namespace {

TEST(PromoRules, OnlyHttpsPagesAndStoreLinksMayOpen) {
  struct Case {
    const char* url;
    bool allowed;
  };
  for (Case c : {Case{"https://play.google.com/store/apps/details?id=com.a", true},
                 Case{"market://details?id=com.a", true}, Case{"itms-apps://itunes.apple.com/app/id1", true},
                 Case{"http://example.org/", false}, Case{"HTTPS://example.org/", false},
                 Case{"https://", false}, Case{"javascript:alert(1)", false}, Case{"file:///etc/passwd", false},
                 Case{"intent://x#Intent;end", false}, Case{" https://example.org/", false}, Case{"", false}})
    EXPECT_EQ(pc::promo_link_allowed(c.url), c.allowed) << c.url;
}

TEST(PromoRules, TheOwnPackageIsTheRunningNameOnAndroidAndTheStoreIdentifierElsewhere) {
  struct Case {
    rt::Os os;
    const char* pack;
  };
  // Android's expected name differs from both store identifiers, so a fixed identifier returned
  // there would fail.
  for (Case c : {Case{rt::Os::android, "com.example.double"}, Case{rt::Os::ios, "ios.com.policechase.kids"},
                 Case{rt::Os::desk, "com.policechase.kids"}}) {
    // RQ_get_pack takes no argument, so the system reaches it only through this harness, which
    // must be constructed first and is rebuilt for each case.
    test::Harness h({.os = c.os, .bare = true});
    EXPECT_EQ(pc::RQ_get_pack(), c.pack) << rt::os_name(c.os);
  }
}

}  // namespace
