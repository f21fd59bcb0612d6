#include "platform/services/asset_packs.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/settings.h"
#include "platform/io/file_area.h"
#include "platform/services/call_log.h"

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
}  // namespace

// ---- desk ----------------------------------------------------------------------

std::string DeskAssetPacks::check(const std::string& name) {
  if (!pack_name_ok(name)) return pack_not_found;
  auto installed = area_path(name);
  if ((installed && is_dir(*installed)) || is_dir(data_path(name))) return pack_ready;
  std::string src = source_dir();
  if (!src.empty() && is_dir(src + "/" + name)) return pack_not_ready;
  return pack_not_found;
}

std::string DeskAssetPacks::download(const std::string& name) {
  if (check(name) == pack_ready) return pack_ready;
  // Fetching lands with the language room's downloads; until then nothing is offered.
  return pack_not_found;
}

void DeskAssetPacks::cancel() {}

std::string DeskAssetPacks::find_start(const std::string&) {
  listing_.clear();
  next_ = 0;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(file_area(), ec))
    if (e.is_directory(ec)) listing_.push_back(e.path().filename().string());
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
