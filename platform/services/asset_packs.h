// asset_packs.h: the asset-pack service: packs of files (voice packs, art packs)
// fetched on demand and kept on the device.
//
// Answers are short JSON texts: {"r":"ready"}, {"r":"not_found"}, {"r":"error"},
// {"r":"not_ready"} (a known pack not yet on the device), or {"r":"start","size":N}
// after which the service sends replies {"id":"remote_assets","status":...}:
// "download" (with "total_size", "downloaded_size"), "complete", "error", "cancel".
//
// The desk implementation keeps installed packs in the app's file area, one folder
// per pack, and takes built-in packs under data/ as present; packs to download come
// from the folder named by the setting "asset_packs" (<folder>/<name>/). A download
// copies the pack's files on a worker thread into <name>.part in the file area and
// renames it to <name> when complete, so a half-copied pack is never ready; one
// download runs at a time. AssetPacksDouble answers what a test sets and records
// every call.
// Depends on: call_log.h, replies.h, io/file_area.h, core/settings.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace rt {

constexpr const char* pack_ready = R"({"r":"ready"})";
constexpr const char* pack_not_found = R"({"r":"not_found"})";
constexpr const char* pack_error = R"({"r":"error"})";
constexpr const char* pack_not_ready = R"({"r":"not_ready"})";

class AssetPacks {
 public:
  virtual ~AssetPacks() = default;
  virtual std::string check(const std::string& name) = 0;
  virtual std::string download(const std::string& name) = 0;
  virtual void cancel() = 0;
  // Listing of the packs on the device: the first name ("" when none), then the next.
  virtual std::string find_start(const std::string& dir) = 0;
  virtual std::string find_next() = 0;
  virtual void scan() = 0;
  virtual std::string local_config_id() = 0;
};

// A pack name is one or more plain path parts ("ru", "game_misc/race"); anything
// that could leave its folder is no pack.
bool pack_name_ok(const std::string& name);

class DeskAssetPacks : public AssetPacks {
 public:
  DeskAssetPacks() = default;
  DeskAssetPacks(const DeskAssetPacks&) = delete;
  DeskAssetPacks& operator=(const DeskAssetPacks&) = delete;
  // Stops a running download (its .part folder is removed) and joins the thread.
  ~DeskAssetPacks() override;
  std::string check(const std::string& name) override;
  std::string download(const std::string& name) override;
  void cancel() override;
  std::string find_start(const std::string& dir) override;
  std::string find_next() override;
  void scan() override {}
  std::string local_config_id() override { return "desk"; }

 private:
  // The worker: copies `src` into `part`, then renames it to `dest`.
  void copy_pack(std::string src, std::string part, std::string dest, std::uintmax_t total);
  // Stops the worker and waits for it; true when it was still copying.
  bool stop_worker();

  std::vector<std::string> listing_;
  size_t next_ = 0;
  std::thread worker_;
  std::atomic<bool> running_{false};  // the worker has not finished
  std::atomic<bool> stop_{false};     // asks the worker to give up
  std::atomic<bool> gave_up_{false};  // the worker stopped on stop_, leaving its .part
  std::string part_;                  // the running download's .part folder
};

class AssetPacksDouble : public AssetPacks {
 public:
  // Answers of check by pack name; a name not listed answers `check_default`.
  std::map<std::string, std::string> check_answers;
  std::string check_default = pack_not_found;
  // Answers of download by pack name; a name not listed answers `download_default`.
  std::map<std::string, std::string> download_answers;
  std::string download_default = pack_not_found;
  // Packs the listing gives, in order.
  std::vector<std::string> on_device;
  std::string config_id = "";

  std::string check(const std::string& name) override;
  std::string download(const std::string& name) override;
  void cancel() override;
  std::string find_start(const std::string& dir) override;
  std::string find_next() override;
  void scan() override;
  std::string local_config_id() override;

 private:
  size_t next_ = 0;
};

}  // namespace rt
