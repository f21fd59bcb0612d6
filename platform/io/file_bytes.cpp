// file_bytes.cpp: whole-file reads and atomic writes.
// Depends on: POSIX file calls, <filesystem>.
#include "platform/io/file_bytes.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rt {

int open_regular_file(const std::string& path, std::uintmax_t* size) {
  // O_NONBLOCK: opening a pipe for reading would otherwise wait for a writer for
  // ever. fstat on the open file leaves no gap between the test and the read.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  if (size) *size = static_cast<std::uintmax_t>(st.st_size);
  return fd;
}

std::optional<std::string> read_file_bytes(const std::string& path, std::size_t max_bytes) {
  std::uintmax_t size = 0;
  int fd = open_regular_file(path, &size);
  if (fd < 0) return std::nullopt;
  if (size > max_bytes) {
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  out.reserve(static_cast<size_t>(size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    // A file that grows while it is read is held to the cap as well.
    if (n < 0 || out.size() + static_cast<size_t>(n) > max_bytes) {
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

namespace {

// mkostemp's template: the six X become letters and digits.
constexpr std::string_view tmp_mark = ".tmp-";
constexpr size_t tmp_random = 6;

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::string folder_of(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here cannot undo the write, so it is
// not reported.
void sync_folder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool write_file_atomic(const std::string& path, std::string_view bytes) {
  // The temporary file must sit in the same folder: rename is only atomic within
  // one file system. Writing through the descriptor has no user-space buffer, so
  // fsync alone brings the bytes to the disk.
  std::vector<char> tmp(path.begin(), path.end());
  static_assert(tmp_mark.size() + tmp_random == sizeof ".tmp-XXXXXX" - 1);
  const char suffix[] = ".tmp-XXXXXX";
  tmp.insert(tmp.end(), suffix, suffix + sizeof suffix);  // with the NUL
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write_all(fd, bytes) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.data(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.data());
    return false;
  }
  sync_folder(folder_of(path));
  return true;
}

bool is_atomic_write_leftover(std::string_view name) {
  const size_t tail = tmp_mark.size() + tmp_random;
  if (name.size() <= tail || name.substr(name.size() - tail, tmp_mark.size()) != tmp_mark) return false;
  for (char c : name.substr(name.size() - tmp_random))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::vector<std::string> remove_atomic_write_leftovers(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::string> removed;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (!is_atomic_write_leftover(name) || !it->is_regular_file(type_ec) || it->is_symlink(type_ec)) continue;
    if (::unlink(it->path().c_str()) == 0) removed.push_back(name);
  }
  return removed;
}

}  // namespace rt
