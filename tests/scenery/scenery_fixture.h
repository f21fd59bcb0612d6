// scenery_fixture.h: the race's hills, strips and clouds in a bare room of the real
// app headless, with no race controller: the view stands for the camera, and a test
// moves it itself. deltaW and deltaH are set to a corner other than (0, 0), so the
// view's travel since the start differs from its position.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "harness.h"
#include "race/obj_race_bg.h"

namespace scenery {

constexpr double start_dw = -64, start_dh = 12;  // the fitted view's corner at the start

class SceneryTest : public ::testing::Test {
 protected:
  // A small window for long runs; pixel tests ask for the room's size (1:1).
  void start(int window_w = 256, int window_h = 144, uint64_t seed = 1);
  void SetUp() override { start(); }
  void TearDown() override;

  pc::obj_race_bg* make_bg();
  // The view's corner at `travel` from where it stood at the start.
  void view_at(double dx, double dy);
  double view_left() const;

  std::unique_ptr<test::Harness> h;
};

// Every hill hidden, and far ahead so that no wrap rolls it again: only strips show.
void hide_hills(pc::obj_race_bg& bg);

// The last drawn frame's pixels (RGBA, top row first) and its size.
struct Frame {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};
Frame last_frame();

// An image's pixels as loaded from the data folder (RGBA, top row first).
struct Image {
  int w = 0, h = 0;
  std::vector<unsigned char> rgba;
  const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};
Image load_image(const std::string& data_rel_path);

}  // namespace scenery
