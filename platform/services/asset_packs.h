// asset_packs.h: the asset-pack service: packs of files (voice packs, art packs)
// fetched on demand and kept on the device.
//
// Answers are short JSON texts: {"r":"ready"}, {"r":"not_found"}, {"r":"error"},
// {"r":"not_ready"} (a known pack not yet on the device), or {"r":"start","size":N}
// after which the service sends replies {"id":"remote_assets","status":...}:
// "download" (with "total_size", "downloaded_size" as numeric texts), then one of
// "complete", "error", "cancel".
//
// The desk implementation keeps installed packs in the app's file area, one folder
// per pack, and takes built-in packs under data/ as present. Packs to download come
// from the setting "asset_packs": a folder (<folder>/<name>/) or an http(s) address
// (<address>/<name>/...). A pack's "pack.json" (pack_index.h) lists its files with
// their sizes and SHA-256; a server must have one, a folder may (without, every file
// under <folder>/<name>/ is taken). download() reads the index at once, so its
// caller waits for a server, 3 seconds at most (HttpLimits::text_seconds): a
// missing index is not_found, an unreachable or slow server or a bad index error.
// So is, at once, a pack that lists no files, one that lacks a file the caller
// requires, and one larger than the free space of the file area.
// Then a worker thread fetches the files into <name>.part in the file area, checks
// each file's size and hash, and renames the folder to <name> when all are right,
// so a half-fetched or damaged pack is never ready. One download runs at a time;
// cancel() asks the worker to stop and it answers "cancel"; its end reply comes
// once the service is free for the next download. A new download withdraws every
// reply of the one before that has not been delivered yet, so a late "cancel"
// never ends it.
// AssetPacksDouble answers what a test sets and records every call.
// Depends on: call_log.h, replies.h, pack_index.h, pack_http.h, io/file_area.h,
// core/settings.h.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/pack_http.h"
#include "platform/services/pack_index.h"

namespace rt {

constexpr const char* pack_ready = R"({"r":"ready"})";
constexpr const char* pack_not_found = R"({"r":"not_found"})";
constexpr const char* pack_error = R"({"r":"error"})";
constexpr const char* pack_not_ready = R"({"r":"not_ready"})";

class AssetPacks {
 public:
  virtual ~AssetPacks() = default;
  virtual std::string check(const std::string& name) = 0;
  // `required`: paths in the pack (as its index names them) without which the pack
  // is of no use to the caller; a pack that lacks one is an error.
  virtual std::string download(const std::string& name, const std::vector<std::string>& required = {}) = 0;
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
  // Stops a running download (its .part folder is removed), waits for the worker
  // and withdraws its replies.
  ~DeskAssetPacks() override;
  // A pack on a server that is not installed answers not_ready without asking the
  // server (this call must not wait on the network); download() finds out.
  std::string check(const std::string& name) override;
  std::string download(const std::string& name, const std::vector<std::string>& required = {}) override;
  void cancel() override;
  std::string find_start(const std::string& dir) override;
  std::string find_next() override;
  void scan() override {}
  std::string local_config_id() override { return "desk"; }

  // Timeouts of the http transfers (tests shorten them); for the next download.
  void set_http_limits(const HttpLimits& limits) { limits_ = limits; }
  // Bytes free for new files in a folder; nullopt when unknown (then no limit).
  // The default asks the file system (statvfs); tests give their own.
  using FreeSpace = std::function<std::optional<std::uintmax_t>(const std::string& dir)>;
  void set_free_space(FreeSpace free_space) { free_space_ = std::move(free_space); }

 private:
  struct Job {
    std::string name;
    std::string source;  // the folder or address of the setting
    bool http = false;
    PackIndex files;
    std::string index_text;  // written into the pack as "pack.json"; "" when none
    std::string part, dest;
    long tag = 0;
    HttpLimits limits;
  };
  // The worker: fetches the files into job.part, then renames it to job.dest.
  void run(Job job);
  // One file into `to`: false on any fault; `stop_` may end it early.
  bool fetch_file(const Job& job, const PackFile& f, const std::string& to, std::uintmax_t& done,
                  std::uintmax_t& last_posted);
  void post_status(const Job& job, const char* status);
  void post_progress(const Job& job, std::uintmax_t done);

  std::vector<std::string> listing_;
  size_t next_ = 0;
  std::thread worker_;
  std::atomic<bool> running_{false};  // the worker has not finished
  std::atomic<bool> stop_{false};     // asks the worker to give up
  long tag_ = 0;                      // the replies of the latest download
  HttpLimits limits_;
  FreeSpace free_space_;
};

class AssetPacksDouble : public AssetPacks {
 public:
  // A reply `frames` frames after the frame number current at the call (a call in
  // a handler with 1: the next frame); nullopt is a reply without a map.
  struct Reply {
    int frames = 1;
    std::optional<std::string> json;
  };
  // Reply texts for scripts: {"id":"remote_assets","status":...}.
  static std::string status(const std::string& status);
  static std::string progress(long total, long downloaded);  // "download" with numeric texts

  // Answers of check by pack name; a name not listed answers `check_default`.
  std::map<std::string, std::string> check_answers;
  std::string check_default = pack_not_found;
  // Answers of download by pack name; a name not listed answers `download_default`.
  std::map<std::string, std::string> download_answers;
  std::string download_default = pack_not_found;
  // Replies queued by each download of a pack (none when not listed).
  std::map<std::string, std::vector<Reply>> download_replies;
  // What the latest download of each pack was told the pack must hold.
  std::map<std::string, std::vector<std::string>> download_required;
  // Replies queued by each cancel (none by default: a test may send its own).
  std::vector<Reply> cancel_replies;
  // Packs the listing gives, in order.
  std::vector<std::string> on_device;
  std::string config_id = "";

  std::string check(const std::string& name) override;
  std::string download(const std::string& name, const std::vector<std::string>& required = {}) override;
  void cancel() override;
  std::string find_start(const std::string& dir) override;
  std::string find_next() override;
  void scan() override;
  std::string local_config_id() override;

 private:
  size_t next_ = 0;
};

}  // namespace rt
