// roomflow_fixture.h: the real app headless for the room-flow tests, with two plain
// test rooms, a temporary folder for fixture files, and a tiny cover skeleton.
//
// The cover fixture: one 64 x 64 image on the root bone; "start" and "end" last
// 0.5 s (30 frames), "idle" 1 s.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "harness.h"

namespace roomflow {

constexpr int rm_test_a = 100;  // 1024 x 576, no creation code
constexpr int rm_test_b = 101;
constexpr int rm_test_small = 102;  // 800 x 600

// A w x h opaque PNG.
void write_png(const std::string& path, int w, int h);
void write_text(const std::string& path, const std::string& text);
// Writes <dir>/<name>.json, its atlas and page image; returns the .json path.
std::string write_cover_skeleton(const std::string& dir, const std::string& name = "cut_scene");

class RoomFlowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters a test room now (outside any handler, so at once).
  void enter(int room);

  test::Harness h;
  std::string dir;  // temporary folder for fixture files
};

}  // namespace roomflow
