/*
 * Fetches packs in two stages. On the caller's thread download() validates the name, reads the
 * index and checks the space, then hands a self-contained Job to a worker. The worker fills a
 * .part folder and renames it at the end. The threads share the two atomics running_ and stop_,
 * and the worker reports through tagged replies, so the caller never waits for the files
 * themselves. The double runs no thread: it logs calls and queues prepared replies by frame.
 */
#include "platform/services/asset_packs.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "platform/io/file_area.h"
#include "platform/io/file_bytes.h"
#include "platform/services/call_log.h"
#include "platform/services/replies.h"

namespace rt {

namespace fs = std::filesystem;

bool pack_name_ok(const std::string& name) { return pack_path_ok(name); }

namespace {
bool is_dir(const std::string& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}
std::string source() { return setting("asset_packs", ""); }

bool ends_with_part(const std::string& s) {
  // The size test comes first because size() - 5 would wrap for a shorter text and compare() would
  // throw.
  return s.size() >= 5 && s.compare(s.size() - 5, 5, ".part") == 0;
}

// A name with a part "x.part" would lie in (or be) a folder that a fetch fills.
bool in_part_folder(const std::string& name) {
  // Walks the parts between slashes: "a/x.part/b" gives "a", then "x.part", which answers true.
  std::size_t start = 0;
  for (;;) {
    std::size_t end = name.find('/', start);
    if (ends_with_part(name.substr(start, end == std::string::npos ? std::string::npos : end - start))) return true;
    if (end == std::string::npos) return false;
    start = end + 1;
  }
}

// A folder without an index: its regular files (relative paths, sorted), hashes unknown.
std::optional<PackIndex> list_folder(const std::string& dir) {
  PackIndex index;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::uintmax_t size = it->file_size(ec);
    if (ec) break;
    // The empty hash tells fetch_file() to skip its size and hash checks for this file.
    index.files.push_back({fs::relative(it->path(), dir, ec).generic_string(), size, ""});
    index.total += size;
  }
  // A walk that broke off yields no index at all, so a partial listing cannot pass for the whole
  // pack.
  if (ec) return std::nullopt;
  // Directory order is unspecified; sorting makes the fetch order repeatable.
  std::sort(index.files.begin(), index.files.end(),
            [](const PackFile& a, const PackFile& b) { return a.path < b.path; });
  return index;
}

// Every path in `required` is a file of the index.
bool holds_all(const PackIndex& index, const std::vector<std::string>& required) {
  for (const std::string& r : required) {
    auto named = [&](const PackFile& f) { return f.path == r; };
    if (std::none_of(index.files.begin(), index.files.end(), named)) return false;
  }
  return true;
}

std::optional<std::uintmax_t> file_system_free(const std::string& dir) {
  std::error_code ec;
  fs::space_info space = fs::space(dir, ec);  // statvfs: the blocks free to this user
  if (ec) return std::nullopt;
  return space.available;
}

constexpr std::size_t max_index_bytes = 4 << 20;
constexpr std::size_t copy_chunk_bytes = 64 * 1024;
constexpr std::uintmax_t progress_every_bytes = 256 * 1024;
}  // namespace

// ---- desk ----------------------------------------------------------------------

std::string DeskAssetPacks::check(const std::string& name) {
  if (!pack_name_ok(name) || in_part_folder(name)) return pack_not_found;
  auto installed = area_path(name);
  // Installed and built-in packs are looked for before the setting is read, so they stay ready
  // whatever source is set, or none.
  if ((installed && is_dir(*installed)) || is_dir(data_path(name))) return pack_ready;
  std::string src = source();
  if (is_http_address(src)) return pack_not_ready;
  if (!src.empty() && is_dir(src + "/" + name)) return pack_not_ready;
  return pack_not_found;
}

DeskAssetPacks::~DeskAssetPacks() {
  if (worker_.joinable()) {
    stop_ = true;
    worker_.join();
  }
  replies_withdraw(tag_);
}

std::string DeskAssetPacks::download(const std::string& name, const std::vector<std::string>& required) {
  std::string state = check(name);
  // Only not_ready goes on to a fetch; a pack that is ready or not found gets that answer back and
  // no worker starts.
  if (state != pack_not_ready) return state;
  if (worker_.joinable()) {
    // A worker that was told to stop does not count as busy: the call waits below for it to clean
    // up, then goes on. The join is needed even for a finished worker, since assigning to a
    // joinable std::thread ends the program.
    if (running_ && !stop_) return pack_error;  // one download at a time
    worker_.join();  // finished, or winding down after a cancel
  }
  // Cleared only after the join; earlier, the old worker could miss its cancel and carry on.
  stop_ = false;

  Job job;
  job.name = name;
  // The job carries its own copies of source and limits, so changing either later does not touch a
  // running fetch.
  job.source = source();
  job.http = is_http_address(job.source);
  job.limits = limits_;
  std::optional<PackIndex> files;
  if (job.http) {
    switch (http_get_text(http_join(job.source, name + "/" + pack_index_file), max_index_bytes, limits_,
                          job.index_text)) {
      case HttpResult::ok: break;
      case HttpResult::not_found: return pack_not_found;
      default: return pack_error;
    }
    files = pack_index_parse(job.index_text);
  } else {
    std::string dir = job.source + "/" + name;
    std::string index_path = dir + "/" + pack_index_file;
    std::error_code ec;
    if (fs::exists(index_path, ec)) {
      std::optional<std::string> text = read_file_bytes(index_path, max_index_bytes);
      if (!text) return pack_error;
      job.index_text = std::move(*text);
      files = pack_index_parse(job.index_text);
    } else {
      files = list_folder(dir);
    }
  }
  if (!files) return pack_error;  // also an index naming a path outside the pack
  // Installed, such a pack would count as complete and never be fetched again.
  if (files->files.empty() || !holds_all(*files, required)) return pack_error;
  auto dest = area_path(name);
  auto part = area_path(name + ".part");
  if (!dest || !part) return pack_not_found;
  // Better refused now than failed on a full disk halfway through.
  auto free_bytes = free_space_ ? free_space_(file_area()) : file_system_free(file_area());
  // The index is counted because it is written too: 1000 bytes of files and a 200-byte index need
  // 1200 free, and 1199 is refused. An unknown amount sets no limit.
  if (free_bytes && files->total + job.index_text.size() > *free_bytes) return pack_error;
  job.files = std::move(*files);
  job.dest = *dest;
  job.part = *part;

  // Whatever the download before this one still has on its way is not for this one.
  replies_withdraw(tag_);
  // The old worker has been joined by now, so nothing more can arrive under the old tag.
  tag_ = reply_tag_new();
  job.tag = tag_;
  // Taken before the job is moved into the thread, as the answer below still needs it.
  std::uintmax_t total = job.files.total;
  // Set before the thread starts; set afterwards, it could overwrite the false of a worker that
  // had already finished.
  running_ = true;
  worker_ = std::thread(&DeskAssetPacks::run, this, std::move(job));
  return R"({"r":"start","size":)" + std::to_string(total) + "}";
}

void DeskAssetPacks::post_status(const Job& job, const char* status) {
  reply_from_thread(std::string(R"({"id":"remote_assets","status":")") + status + R"("})", job.tag);
}

void DeskAssetPacks::post_progress(const Job& job, std::uintmax_t done) {
  reply_from_thread(R"({"id":"remote_assets","status":"download","total_size":")" +
                        std::to_string(job.files.total) + R"(","downloaded_size":")" + std::to_string(done) +
                        R"("})",
                    job.tag);
}

// Runs on the worker thread: touches only the file system, the network and
// reply_from_thread().
void DeskAssetPacks::run(Job job) {
  std::error_code ec;
  auto finish = [&](const char* status) {
    // On success the folder has been renamed away; on error or cancel its partial files go here.
    if (std::string(status) != "complete") fs::remove_all(job.part, ec);
    // Free before the end reply goes out: whoever hears it may start the next
    // download at once (download() then only waits for this thread to return).
    running_ = false;
    post_status(job, status);
  };
  fs::remove_all(job.part, ec);  // left over from a fetch that was cut off
  ec.clear();
  // create_directories() also answers false when the folder already exists, so a leftover that
  // could not be removed ends in "error" instead of being mixed with new files.
  if (!fs::create_directories(job.part, ec) || ec) return finish("error");
  std::uintmax_t done = 0, last_posted = 0;
  for (const PackFile& f : job.files.files) {
    if (stop_) return finish("cancel");
    fs::path to = fs::path(job.part) / f.path;
    fs::create_directories(to.parent_path(), ec);
    bool ok = fetch_file(job, f, to.string(), done, last_posted);
    // Asked before ok, because a stopped fetch also returns false and would otherwise be reported
    // as "error".
    if (stop_) return finish("cancel");
    if (!ok) return finish("error");
    // Reports what the last step in fetch_file() left over: a single 300 KiB file copied in full
    // chunks posts at 256 KiB there and at 300 KiB here.
    if (done != last_posted) {
      post_progress(job, done);
      last_posted = done;
    }
  }
  if (!job.index_text.empty()) {
    std::ofstream out(fs::path(job.part) / pack_index_file, std::ios::binary);
    if (!(out << job.index_text) || !out.flush()) return finish("error");
  }
  // The last point at which a cancel counts; a later one finds the pack installed and "complete"
  // is answered.
  if (stop_) return finish("cancel");
  // For a name such as "a/b" the parent "a" already exists, since creating "a/b.part" made it.
  // Until this step check() does not see the pack as ready.
  fs::rename(job.part, job.dest, ec);
  if (ec) return finish("error");
  finish("complete");
}

bool DeskAssetPacks::fetch_file(const Job& job, const PackFile& f, const std::string& to, std::uintmax_t& done,
                                std::uintmax_t& last_posted) {
  const bool checked = !f.sha256.empty();
  std::ofstream out(to, std::ios::binary);
  if (!out) return false;
  Sha256 hash;
  std::uintmax_t got = 0;
  auto sink = [&](const char* data, std::size_t n) {
    // Stops an oversized file as soon as it passes its listed size, not after it has all been
    // stored.
    if (checked && got + n > f.size) return false;  // more than the index says
    if (!out.write(data, static_cast<std::streamsize>(n))) return false;
    hash.add(data, n);
    got += n;
    // Unlike got, done runs on across the files, so progress is for the whole pack.
    done += n;
    if (done - last_posted >= progress_every_bytes) {
      post_progress(job, done);
      last_posted = done;
    }
    return true;
  };
  std::string rel = job.name + "/" + f.path;
  if (job.http) {
    if (http_get(http_join(job.source, rel), job.limits, sink, stop_) != HttpResult::ok) return false;
  } else {
    int fd = open_regular_file((fs::path(job.source) / rel).string());
    if (fd < 0) return false;
    std::vector<char> buf(copy_chunk_bytes);
    bool ok = true;
    for (;;) {
      if (stop_) {
        ok = false;
        break;
      }
      ssize_t n = ::read(fd, buf.data(), buf.size());
      // A read interrupted by a signal has failed at nothing; it is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Zero is the end of the file, a negative count a read error.
        ok = n == 0;
        break;
      }
      if (!sink(buf.data(), static_cast<std::size_t>(n))) {
        ok = false;
        break;
      }
    }
    ::close(fd);
    if (!ok) return false;
  }
  // Buffered bytes may fail only now, for example on a full disk, so the flush must succeed before
  // the file counts.
  if (!out.flush()) return false;
  out.close();
  // The sink catches only excess; a file that ended early is caught here.
  if (checked && (got != f.size || hash.hex() != f.sha256)) return false;
  return true;
}

// With no download running this does nothing and no reply follows.
void DeskAssetPacks::cancel() {
  // The worker answers "cancel" once it has removed its .part folder.
  if (worker_.joinable() && running_) stop_ = true;
}

// Ignores its argument and lists only the top folders of the file area, leaving out unfinished
// .part ones. The list is a snapshot: find_next() walks it and answers "" at the end.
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

namespace {
// Frames count from the current one: at frame 100 a reply with 2 is due at 102. Without a world,
// counting starts at 0.
void queue(const std::vector<AssetPacksDouble::Reply>& replies) {
  long now = World::current() ? World::current()->frame_number() : 0;
  for (const auto& r : replies) reply_at(now + r.frames, r.json);
}
}  // namespace

std::string AssetPacksDouble::status(const std::string& status) {
  return R"({"id":"remote_assets","status":")" + status + R"("})";
}

std::string AssetPacksDouble::progress(long total, long downloaded) {
  return R"({"id":"remote_assets","status":"download","total_size":")" + std::to_string(total) +
         R"(","downloaded_size":")" + std::to_string(downloaded) + R"("})";
}

std::string AssetPacksDouble::check(const std::string& name) {
  service_calls().record("remote_assets_check", {name});
  auto it = check_answers.find(name);
  return it == check_answers.end() ? check_default : it->second;
}

// Replies are queued whatever the answer is, so a script can pair any answer with any replies.
std::string AssetPacksDouble::download(const std::string& name, const std::vector<std::string>& required) {
  service_calls().record("remote_assets_download", {name});
  download_required[name] = required;
  auto replies = download_replies.find(name);
  if (replies != download_replies.end()) queue(replies->second);
  auto it = download_answers.find(name);
  return it == download_answers.end() ? download_default : it->second;
}

void AssetPacksDouble::cancel() {
  service_calls().record("remote_assets_cancel");
  queue(cancel_replies);
}

std::string AssetPacksDouble::find_start(const std::string& dir) {
  service_calls().record("remote_assets_find_start", {dir});
  // Each start rewinds the position that find_next() shares.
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
