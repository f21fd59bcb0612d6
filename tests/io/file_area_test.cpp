// The file area: where names land, which names are refused, the default folders;
// text files; the atomic write that every saved file goes through.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <optional>

#include "io_fixture.h"
#include "platform/core/value.h"
#include "platform/io/file_bytes.h"
#include "platform/io/map_store.h"
#include "platform/io/text_file.h"

namespace iotest {
namespace {

using Area = IoTest;

// These tests run each file call against a fresh area folder from the fixture and check the disk
// as well as the returned value. A name first goes through the area's path check; the bytes are
// then read whole, or written so that an existing file is either fully replaced or left as it was.
// The folder sits one level below the fixture's root, so a name that climbs out would leave a
// trace the tests can find. Process-wide state such as environment variables, the file size limit
// and a signal handler is put back by the test that changes it.
TEST_F(Area, NamesThatCouldLeaveTheAreaAreRefusedByEveryCall) {
  // The last name is given its length, 16, because a plain literal would end at the zero byte and
  // become the acceptable name "ok".
  const std::string names[] = {"",         "/tmp/escape",   "../escape", "a/../../escape", "..",
                               "a/..",     ".",             "./",        "sub/../../../escape",
                               std::string("ok\0/../../escape", 16)};
  for (const std::string& n : names) {
    SCOPED_TRACE(testing::PrintToString(n));
    EXPECT_FALSE(rt::area_path(n));
    EXPECT_FALSE(rt::file_text_write_all(n, "x"));
    EXPECT_FALSE(rt::file_text_read_all(n));
    EXPECT_FALSE(rt::file_exists(n));
    EXPECT_FALSE(rt::file_delete(n));
    EXPECT_FALSE(rt::ini_open(n));
    // The refused open above leaves no INI open, so this write has nowhere to go.
    EXPECT_FALSE(rt::ini_write_string("main", "k", "v"));  // nothing is open
    int m = rt::ds_map_create();
    EXPECT_FALSE(rt::ds_map_secure_save(m, n));
    rt::ds_map_destroy(m);
    EXPECT_EQ(rt::ds_map_secure_load(n), -1);
  }
  // Relative to the area, "../escape" is this path, while "sub/../../../escape" climbs one level
  // higher and would land in /tmp, which the next line covers.
  EXPECT_FALSE(fs::exists(root_ + "/escape"));
  EXPECT_FALSE(fs::exists("/tmp/escape"));
}

TEST_F(Area, RelativeNamesLandInsideTheArea) {
  EXPECT_EQ(rt::area_path("game.data"), path("game.data"));
  // The name is joined on as it stands: the "./" stays in the path, yet it reaches the same file
  // as the plain name, as the write and read below show.
  EXPECT_EQ(rt::area_path("./settings.ini"), path("./settings.ini"));
  ASSERT_TRUE(rt::file_text_write_all("./a.txt", "inside"));
  EXPECT_EQ(rt::file_text_read_all("a.txt"), "inside");
}

TEST_F(Area, MissingFolderIsCreatedAndAgainAfterItWasRemoved) {
  // Two missing levels, so setting the area has to create parents too. The folder stays under
  // root_ so that TearDown removes it.
  std::string deep = root_ + "/new/deeper";
  ASSERT_TRUE(rt::file_area_set(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  fs::remove_all(root_ + "/new");
  // The write itself has to bring the folder back, since file_area_set is not called again.
  EXPECT_TRUE(rt::file_text_write_all("x.txt", "1"));
  EXPECT_TRUE(fs::exists(deep + "/x.txt"));
}

TEST_F(Area, DefaultFollowsXdgDataHomeElseHome) {
  // Copied into strings before setenv, which may invalidate the pointer getenv returned.
  std::string old_xdg = getenv("XDG_DATA_HOME") ? getenv("XDG_DATA_HOME") : "";
  std::string old_home = getenv("HOME") ? getenv("HOME") : "";
  setenv("XDG_DATA_HOME", "/xdg/data", 1);
  setenv("HOME", "/home/kid", 1);
  EXPECT_EQ(rt::file_area_default(), "/xdg/data/police-chase");
  // A relative XDG_DATA_HOME counts as unset, so the result falls back to HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(rt::file_area_default(), "/home/kid/.local/share/police-chase");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(rt::file_area_default(), "/home/kid/.local/share/police-chase");
  // The checks above are EXPECTs, which do not end the test, so the environment is restored even
  // when one fails.
  if (old_xdg.empty()) unsetenv("XDG_DATA_HOME"); else setenv("XDG_DATA_HOME", old_xdg.c_str(), 1);
  if (old_home.empty()) unsetenv("HOME"); else setenv("HOME", old_home.c_str(), 1);
}

TEST_F(Area, DataFolderComesFromTheCallThenTheSettingThenTheSourceTree) {
  EXPECT_EQ(rt::data_dir(), PC_SOURCE_DIR "/data");
  rt::setting_set("data_dir", "/packs/data");
  EXPECT_EQ(rt::data_path("audio/snd_click.ogg"), "/packs/data/audio/snd_click.ogg");
  // The setting still holds /packs/data here, which shows that the call outranks it.
  rt::data_dir_set("/opt/pc");
  EXPECT_EQ(rt::data_path("game_misc/a.png"), "/opt/pc/game_misc/a.png");
  // An empty folder withdraws the call's choice and the setting counts again. TearDown clears
  // settings but not this value, so leaving it set would carry over into later tests.
  rt::data_dir_set("");
  EXPECT_EQ(rt::data_dir(), "/packs/data");
}

using TextFiles = IoTest;

TEST_F(TextFiles, WriteReadReplaceDeleteKeepBytesUnchanged) {
  // The 51 counts bytes, not characters, and takes in the zero byte and "tail"; without it the
  // text would end at the zero.
  const std::string text = std::string("line 1\r\nПривет, 中文, مرحبا 🚓\n\0tail", 51);
  EXPECT_FALSE(rt::file_exists("t.txt"));
  EXPECT_FALSE(rt::file_text_read_all("t.txt"));
  ASSERT_TRUE(rt::file_text_write_all("t.txt", text));
  EXPECT_TRUE(rt::file_exists("t.txt"));
  EXPECT_EQ(rt::file_text_read_all("t.txt"), text);
  ASSERT_TRUE(rt::file_text_write_all("t.txt", ""));
  // An empty file gives an empty string, unlike the missing file above, which gives no value at
  // all.
  EXPECT_EQ(rt::file_text_read_all("t.txt"), "");
  EXPECT_TRUE(rt::file_delete("t.txt"));
  EXPECT_FALSE(rt::file_exists("t.txt"));
  EXPECT_FALSE(rt::file_delete("t.txt"));
}

TEST_F(TextFiles, AFolderIsNoFile) {
  fs::create_directory(path("dir"));
  EXPECT_FALSE(rt::file_exists("dir"));
  EXPECT_FALSE(rt::file_text_read_all("dir"));
  // The folder is empty on purpose: the C library's remove() would delete an empty folder, so the
  // call has to tell files and folders apart.
  EXPECT_FALSE(rt::file_delete("dir"));
  EXPECT_TRUE(fs::is_directory(path("dir")));
}

// Whole-file reads never wait on a pipe and never take in more than their cap.
TEST_F(TextFiles, OnlyRegularFilesUpToTheCapAreRead) {
  // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
  // test.
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  fs::create_directory(path("dir"));
  std::ofstream(path("five")) << "12345";
  std::ofstream(path("six")) << "123456";
  fs::create_symlink(path("five"), path("link"));
  const struct {
    std::string path;
    std::optional<std::string> bytes;
  } cases[] = {
      {path("pipe"), std::nullopt}, {"/dev/zero", std::nullopt}, {path("dir"), std::nullopt},
      {path("missing"), std::nullopt}, {path("six"), std::nullopt}, {path("five"), "12345"},
      {path("link"), "12345"},
  };
  // The cap is 5 bytes: "five" fits exactly and "six" is one over, which gives no value rather
  // than the first five bytes. Links are followed.
  for (const auto& c : cases) EXPECT_EQ(rt::read_file_bytes(c.path, 5), c.bytes) << c.path;
  EXPECT_FALSE(rt::file_text_read_all("pipe"));  // the area's readers go the same way
}

using AtomicWrite = IoTest;

TEST_F(AtomicWrite, ANameThatIsAFolderFailsAndLeavesNoTemporaryFile) {
  fs::create_directory(path("game.data"));
  // Shows afterwards that the folder was neither replaced nor emptied.
  std::ofstream(path("game.data/inside")) << "kept";
  EXPECT_FALSE(rt::write_file_atomic(path("game.data"), "new"));
  int m = rt::ds_map_create();
  EXPECT_FALSE(rt::ds_map_secure_save(m, "game.data"));
  rt::ds_map_destroy(m);
  EXPECT_TRUE(fs::exists(path("game.data/inside")));
  EXPECT_EQ(area_entries(), std::set<std::string>{"game.data"});
}

// A file size limit makes the write itself fail half-way, like a full disk.
TEST_F(AtomicWrite, AWriteThatFailsHalfWayKeepsTheOldFile) {
  int m = rt::ds_map_create();
  rt::ds_map_set(m, "start_counter", 7);
  ASSERT_TRUE(rt::ds_map_secure_save(m, "game.data"));
  ASSERT_TRUE(rt::file_text_write_all("notes.txt", "old notes"));
  auto old_file = rt::file_text_read_all("game.data");

  // Makes the saved map far larger than the 4096 bytes allowed below.
  rt::ds_map_set(m, "big", std::string(100000, 'x'));
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Going over the limit raises SIGXFSZ, which by default ends the process; when it is ignored,
  // the write returns an error instead.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process could not raise a lowered hard
  // limit again.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // Both results are kept and checked after the limit is lifted, since it holds for the whole
  // process, including anything the test framework writes to a file.
  bool saved_map = rt::ds_map_secure_save(m, "game.data");
  bool saved_text = rt::file_text_write_all("notes.txt", std::string(100000, 'n'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(saved_map);
  EXPECT_FALSE(saved_text);
  EXPECT_EQ(rt::file_text_read_all("game.data"), old_file);
  EXPECT_EQ(rt::file_text_read_all("notes.txt"), "old notes");
  EXPECT_EQ(area_entries(), (std::set<std::string>{"game.data", "notes.txt"}));
  int back = rt::ds_map_secure_load("game.data");
  EXPECT_EQ(rt::ds_map_find_value(back, "start_counter").num(), 7);
  EXPECT_FALSE(rt::ds_map_exists(back, "big"));
  rt::ds_map_destroy(back);
  rt::ds_map_destroy(m);
}

TEST_F(AtomicWrite, AReadOnlyFolderFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(rt::file_text_write_all("settings.ini", "[main]\nsound=1\n"));
  // Without write permission no new file can be created here, while read and execute still let the
  // test list and read it. TearDown gives the permission back before deleting.
  fs::permissions(area_, fs::perms::owner_read | fs::perms::owner_exec);
  if (access(area_.c_str(), W_OK) == 0) GTEST_SKIP() << "running as root: a read-only folder is still writable";
  // The INI path is tried as well: its change is made in memory and cannot reach the disk on
  // closing.
  rt::ini_open("settings.ini");
  rt::ini_write_string("main", "sound", "0");
  rt::ini_close();
  EXPECT_FALSE(rt::file_text_write_all("settings.ini", "x"));
  EXPECT_EQ(rt::file_text_read_all("settings.ini"), "[main]\nsound=1\n");
  EXPECT_EQ(area_entries(), std::set<std::string>{"settings.ini"});
}

TEST_F(AtomicWrite, ReplacesWholeFilesAndLeavesNothingElse) {
  ASSERT_TRUE(rt::write_file_atomic(path("f"), std::string(50000, 'a')));
  // Five bytes over 50000: a write in place without truncation would leave the old tail behind.
  ASSERT_TRUE(rt::write_file_atomic(path("f"), "short"));
  EXPECT_EQ(rt::read_file_bytes(path("f")), "short");
  EXPECT_EQ(area_entries(), std::set<std::string>{"f"});
}

}  // namespace
}  // namespace iotest
