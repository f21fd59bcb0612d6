#include "platform/services/asset_packs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/settings.h"
#include "platform/io/file_area.h"
#include "platform/services/call_log.h"
#include "platform/services/replies.h"

namespace rt {

namespace fs = std::filesystem;

bool pack_name_ok(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.back() == '/') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
    start = end + 1;
  }
  return true;
}

namespace {
bool is_dir(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
std::string source_dir() { return setting("asset_packs", ""); }

bool ends_with_part(const std::string& s) {
  return s.size() >= 5 && s.compare(s.size() - 5, 5, ".part") == 0;
}

// The regular files under `dir` (relative to it) and their total size in bytes.
std::vector<fs::path> pack_files(const std::string& dir, std::uintmax_t& total, std::error_code& ec) {
  std::vector<fs::path> files;
  total = 0;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    files.push_back(fs::relative(it->path(), dir, ec));
    total += it->file_size(ec);
    if (ec) break;
  }
  std::sort(files.begin(), files.end());
  return files;
}

void post_status(const char* status) {
  reply_from_thread(std::string(R"({"id":"remote_assets","status":")") + status + R"("})");
}

void post_progress(std::uintmax_t total, std::uintmax_t done) {
  reply_from_thread(R"({"id":"remote_assets","status":"download","total_size":")" + std::to_string(total) +
                    R"(","downloaded_size":")" + std::to_string(done) + R"("})");
}

constexpr size_t copy_chunk_bytes = 64 * 1024;
constexpr std::uintmax_t progress_every_bytes = 1024 * 1024;
}  // namespace

// ---- desk ----------------------------------------------------------------------

std::string DeskAssetPacks::check(const std::string& name) {
  if (!pack_name_ok(name) || ends_with_part(name)) return pack_not_found;  // .part: a copy under way
  auto installed = area_path(name);
  if ((installed && is_dir(*installed)) || is_dir(data_path(name))) return pack_ready;
  std::string src = source_dir();
  if (!src.empty() && is_dir(src + "/" + name)) return pack_not_ready;
  return pack_not_found;
}

DeskAssetPacks::~DeskAssetPacks() {
  if (stop_worker()) {
    std::error_code ec;
    fs::remove_all(part_, ec);
  }
}

bool DeskAssetPacks::stop_worker() {
  if (!worker_.joinable()) return false;
  stop_ = true;
  worker_.join();
  stop_ = false;
  return gave_up_.exchange(false);
}

std::string DeskAssetPacks::download(const std::string& name) {
  std::string state = check(name);
  if (state != pack_not_ready) return state;
  if (running_) return pack_error;
  if (worker_.joinable()) worker_.join();  // the last download, already finished
  auto dest = area_path(name);
  auto part = area_path(name + ".part");
  if (!dest || !part) return pack_not_found;
  std::string src = source_dir() + "/" + name;
  std::error_code ec;
  std::uintmax_t total = 0;
  pack_files(src, total, ec);
  if (ec) return pack_error;
  part_ = *part;
  running_ = true;
  worker_ = std::thread(&DeskAssetPacks::copy_pack, this, src, *part, *dest, total);
  return R"({"r":"start","size":)" + std::to_string(total) + "}";
}

// Runs on the worker thread: touches only the file system and reply_from_thread().
void DeskAssetPacks::copy_pack(std::string src, std::string part, std::string dest, std::uintmax_t total) {
  std::error_code ec;
  auto fail = [&] {
    fs::remove_all(part, ec);
    post_status("error");
    running_ = false;
  };
  fs::remove_all(part, ec);  // left over from a copy that was cut off
  ec.clear();
  std::uintmax_t listed = 0;
  auto files = pack_files(src, listed, ec);
  if (ec || !fs::create_directories(part, ec) || ec) return fail();
  std::uintmax_t done = 0, last_posted = 0;
  std::vector<char> buf(copy_chunk_bytes);
  for (const auto& rel : files) {
    fs::path to = fs::path(part) / rel;
    fs::create_directories(to.parent_path(), ec);
    std::ifstream in(fs::path(src) / rel, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    if (!in || !out) return fail();
    while (in) {
      if (stop_) {
        gave_up_ = true;
        running_ = false;
        return;
      }
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      std::streamsize got = in.gcount();
      if (got > 0 && !out.write(buf.data(), got)) return fail();
      done += static_cast<std::uintmax_t>(got);
      if (done - last_posted >= progress_every_bytes) {
        post_progress(total, done);
        last_posted = done;
      }
    }
    if (in.bad() || !out.flush()) return fail();
    if (done != last_posted) {
      post_progress(total, done);
      last_posted = done;
    }
  }
  if (stop_) {
    gave_up_ = true;
    running_ = false;
    return;
  }
  fs::rename(part, dest, ec);
  if (ec) return fail();
  post_status("complete");
  running_ = false;
}

void DeskAssetPacks::cancel() {
  if (!stop_worker()) return;  // nothing running
  std::error_code ec;
  fs::remove_all(part_, ec);
  reply_from_thread(R"({"id":"remote_assets","status":"cancel"})");
}

std::string DeskAssetPacks::find_start(const std::string&) {
  listing_.clear();
  next_ = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(file_area(), ec))
    if (e.is_directory(ec) && !ends_with_part(e.path().filename().string()))
      listing_.push_back(e.path().filename().string());
  std::sort(listing_.begin(), listing_.end());
  return find_next();
}

std::string DeskAssetPacks::find_next() { return next_ < listing_.size() ? listing_[next_++] : ""; }

// ---- double --------------------------------------------------------------------

std::string AssetPacksDouble::check(const std::string& name) {
  service_calls().record("remote_assets_check", {name});
  auto it = check_answers.find(name);
  return it == check_answers.end() ? check_default : it->second;
}

std::string AssetPacksDouble::download(const std::string& name) {
  service_calls().record("remote_assets_download", {name});
  auto it = download_answers.find(name);
  return it == download_answers.end() ? download_default : it->second;
}

void AssetPacksDouble::cancel() { service_calls().record("remote_assets_cancel"); }

std::string AssetPacksDouble::find_start(const std::string& dir) {
  service_calls().record("remote_assets_find_start", {dir});
  next_ = 0;
  return next_ < on_device.size() ? on_device[next_++] : "";
}

std::string AssetPacksDouble::find_next() {
  service_calls().record("remote_assets_find_next");
  return next_ < on_device.size() ? on_device[next_++] : "";
}

void AssetPacksDouble::scan() { service_calls().record("remote_assets_scan"); }

std::string AssetPacksDouble::local_config_id() {
  service_calls().record("remote_assets_local_config_id");
  return config_id;
}

}  // namespace rt
