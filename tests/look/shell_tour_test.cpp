// The shell's screens and states in every language and on every display shape:
// the logo, the menu and the rooms and windows a child or parent opens from it.
// Each test reaches its state for every language and shape and checks it is there;
// with LOOK_SHOTS set it also writes the picture (see look_fixture.h).
#include "look_fixture.h"
#include "shell/obj_start.h"

namespace look {
namespace {

// Runs `body` for every language on every display shape.
template <class F>
void each(F body) {
  for (const Aspect& a : aspects())
    for (const std::string& lang : languages()) {
      SCOPED_TRACE(lang + " " + a.name);
      body(lang, a);
    }
}

TEST(ShellTour, LogoAndMenu) {
  each([](const std::string& lang, const Aspect& a) {
    // The logo plays on phones only; the desk build starts at once.
    test::Harness h(options({.lang = lang, .aspect = a, .os = rt::Os::android}));
    h.step(30);
    ASSERT_EQ(h.world().room(), pc::rm_init);
    ASSERT_NE(h.first<pc::obj_start>(), nullptr);
    EXPECT_NE(h.first<pc::obj_start>()->sprite_index, rt::noone);
    EXPECT_TRUE(shot(h, "logo", a, lang));
    ASSERT_TRUE(reach(h, pc::rm_menu));
    h.step(60);
    EXPECT_TRUE(shot(h, "menu", a, lang));
  });
}

}  // namespace
}  // namespace look
