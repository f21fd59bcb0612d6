// A fresh temporary file area for each test, removed afterwards; settings cleared.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/core/debug.h"
#include "platform/core/settings.h"
#include "platform/io/file_area.h"
#include "platform/io/ini.h"

namespace iotest {

namespace fs = std::filesystem;

class IoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/pc-io-test-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    area_ = root_ + "/area";
    rt::settings_clear();
    rt::debug_set_echo(false);
    ASSERT_TRUE(rt::file_area_set(area_));
  }
  void TearDown() override {
    rt::ini_close();
    rt::settings_clear();
    std::error_code ec;
    fs::permissions(area_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  std::string path(const std::string& name) const { return area_ + "/" + name; }
  // Names of every entry in the area, to see that no temporary file is left.
  std::set<std::string> area_entries() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(area_)) out.insert(e.path().filename().string());
    return out;
  }

  std::string root_;  // holds the area, so escapes would land here
  std::string area_;
};

}  // namespace iotest
