// pack_probe.h: what the pack download tests share: an instance that records the
// "remote_assets" replies it hears, and a harness with a source of packs.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "platform/core/settings.h"
#include "platform/core/value.h"
#include "platform/services/pack_index.h"

namespace pack_test {

namespace fs = std::filesystem;

struct PackReply {
  long frame;
  bool has_map;
  std::string status, total, downloaded;
};

class obj_pack_listener : public rt::Instance {
  RT_OBJECT(obj_pack_listener, rt::Instance)
 public:
  std::vector<PackReply> replies;  // remote_assets replies, and replies without a map
  void on_create() override { persistent = true; }
  void on_async(int map) override {
    long f = rt::world().frame_number();
    if (map == rt::noone) {
      replies.push_back({f, false, "", "", ""});
      return;
    }
    if (rt::ds_map_find_value(map, "id").to_text() != "remote_assets") return;
    replies.push_back({f, true, rt::ds_map_find_value(map, "status").to_text(),
                       rt::ds_map_find_value(map, "total_size").to_text(),
                       rt::ds_map_find_value(map, "downloaded_size").to_text()});
  }
  bool heard(const std::string& status) const {
    for (const auto& r : replies)
      if (r.status == status) return true;
    return false;
  }
};

// A bare harness, a folder for pack sources beside its file area and a listener.
class PackSource : public ::testing::Test {
 protected:
  test::Harness h{{.bare = true}};
  std::string src = h.file_area() + "-src";
  obj_pack_listener* probe = nullptr;

  void SetUp() override {
    fs::create_directories(src);
    probe = h.world().create<obj_pack_listener>(0, 0, 0);
  }
  void TearDown() override {
    rt::setting_set("asset_packs", "");
    fs::remove_all(src);
  }

  static std::string bytes(size_t n, char seed) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>(seed + i % 23);
    return s;
  }
  static std::string sha256(const std::string& data) {
    rt::Sha256 h;
    h.add(data.data(), data.size());
    return h.hex();
  }
  void write(const std::string& rel, const std::string& data) {
    fs::create_directories(fs::path(src + "/" + rel).parent_path());
    std::ofstream(src + "/" + rel, std::ios::binary) << data;
  }
  // The index text for `files` (path -> contents).
  static std::string index_of(const std::vector<std::pair<std::string, std::string>>& files) {
    std::string s = R"({"files":[)";
    for (size_t i = 0; i < files.size(); ++i) {
      if (i) s += ",";
      s += R"({"path":")" + files[i].first + R"(","sha256":")" + sha256(files[i].second) +
           R"(","size":)" + std::to_string(files[i].second.size()) + "}";
    }
    return s + "]}";
  }
  // A pack `code` in the source folder, with its index.
  void make_pack(const std::string& code, const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [rel, data] : files) write(code + "/" + rel, data);
    write(code + "/pack.json", index_of(files));
  }

  // Steps frames until a reply with `status` came (bounded in wall time, as the
  // worker runs on its own thread).
  bool step_until(const std::string& status) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      if (probe->heard(status)) return true;
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Steps until any of "complete", "error", "cancel" came; its status, or "".
  std::string step_until_end() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      for (const auto& r : probe->replies)
        if (r.status == "complete" || r.status == "error" || r.status == "cancel") return r.status;
      h.step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return "";
  }
  // Names in the file area (folders and files, recursive).
  std::vector<std::string> area_contents() {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(h.file_area()))
      out.push_back(fs::relative(e.path(), h.file_area()).generic_string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

}  // namespace pack_test
