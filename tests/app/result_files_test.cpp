// How the program replaces its result files: whole or not at all, with the
// permissions of the file replaced, through links and FIFOs in place, and
// never as a pair of files from two runs; and what its lock file may be.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "app/files/run_lock.h"
#include "test_support.h"

namespace fs = std::filesystem;

namespace {

const GraphText kPair{"0\tAda\n12\tBo\n", "1\tFilm\n", "1\t0\n1\t12\n"};
const char kPairResults[] = "0\tAda\t1\n12\tBo\t1\n";

std::set<std::string> names_in(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

mode_t mode_of(const std::string& path) {
  struct stat status {};
  EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
  return status.st_mode & 07777;
}

TEST(ResultFiles, OldOnesAreReplacedWholeKeepingTheirPermissions) {
  ScratchDir dir;
  write_graph(dir, kPair);
  const std::string run = dir.run_dir();
  write_text(run + "/res_c.txt", "an older closeness file, longer than the new one\n");
  write_text(run + "/res_h.txt", "an older harmonic file\n");
  fs::permissions(run + "/res_c.txt", fs::perms(0640));
  fs::permissions(run + "/res_h.txt", fs::perms(0600));  // removed before the new one is written
  EXPECT_EQ(run_program(dir, "res").status, 0);
  EXPECT_EQ(read_file(run + "/res_c.txt"), kPairResults);
  EXPECT_EQ(read_file(run + "/res_h.txt"), kPairResults);
  EXPECT_EQ(mode_of(run + "/res_c.txt"), 0640u);
  EXPECT_EQ(mode_of(run + "/res_h.txt"), 0600u);
  EXPECT_EQ(names_in(run), (std::set<std::string>{"res_c.txt", "res_h.txt"}));  // no temporary file left
}

// The lock another run would hold on the result files while it ranks.
TEST(ResultFiles, ARunFindingAnotherOneWritingTheSameFilesStopsAtOnce) {
  ScratchDir dir;
  write_graph(dir, kPair);
  const std::string run = dir.run_dir();
  write_text(run + "/res_c.txt", "an older closeness file\n");
  write_text(run + "/res_h.txt", "an older harmonic file\n");
  const int other_run = open((run + "/res.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  ASSERT_GE(other_run, 0);
  ASSERT_EQ(flock(other_run, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(write(other_run, kRunLockText.data(), kRunLockText.size()), static_cast<ssize_t>(kRunLockText.size()));
  const ProgramRun stopped = run_program(dir, "res");
  EXPECT_EQ(stopped.status, 6);
  EXPECT_EQ(stopped.err, "Another run is writing res_c.txt and res_h.txt: this one stops\n");
  EXPECT_EQ(stopped.out, "");
  EXPECT_EQ(read_file(run + "/res_c.txt"), "an older closeness file\n");
  EXPECT_EQ(read_file(run + "/res_h.txt"), "an older harmonic file\n");
  close(other_run);  // the lock file another run left, unlocked, stands in no one's way, and goes
  EXPECT_EQ(run_program(dir, "res").status, 0);
  EXPECT_EQ(names_in(run), (std::set<std::string>{"res_c.txt", "res_h.txt"}));
}

struct FoundLockCase {
  const char* name;
  std::function<void(const std::string& lock)> plant;
  std::string err;
  bool kept;  // as it was, else removed
};

void PrintTo(const FoundLockCase& c, std::ostream* os) { *os << c.name; }

class FoundLock : public testing::TestWithParam<FoundLockCase> {};

// What is found at res.lock: a link is never opened through (a planted one
// would have the run make a file anywhere), nor anything else than a regular
// file; a regular file that a run did not leave is the user's to keep.
TEST_P(FoundLock, IsOpenedOnlyAsARegularFileAndRemovedOnlyIfARunsOwn) {
  const FoundLockCase& c = GetParam();
  ScratchDir dir;
  write_graph(dir, kPair);
  const std::string lock = dir.run_dir() + "/res.lock";
  write_text(dir.root() + "/theirs.txt", "their text\n");
  c.plant(lock);
  const fs::file_type type = fs::symlink_status(lock).type();
  const ProgramRun run = run_program(dir, "res");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(read_file(dir.run_dir() + "/res_c.txt"), kPairResults);
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), kPairResults);
  EXPECT_EQ(fs::symlink_status(lock).type(), c.kept ? type : fs::file_type::not_found);
  EXPECT_FALSE(fs::exists(dir.root() + "/planted"));
  EXPECT_EQ(read_file(dir.root() + "/theirs.txt"), "their text\n");
  if (type == fs::file_type::regular && c.kept) {
    EXPECT_EQ(read_file(lock), "my text\n");
  }
}

const std::string kNotALock = "Note: res.lock: not a regular file: running without the lock\n";

INSTANTIATE_TEST_SUITE_P(
    ResultFiles, FoundLock,
    testing::Values(
        FoundLockCase{"DanglingLink", [](const std::string& lock) { fs::create_symlink("../planted", lock); },
                      kNotALock, true},
        FoundLockCase{"LinkToAFile", [](const std::string& lock) { fs::create_symlink("../theirs.txt", lock); },
                      kNotALock, true},
        FoundLockCase{"Fifo", [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0600), 0); }, kNotALock,
                      true},
        FoundLockCase{"Folder", [](const std::string& lock) { fs::create_directory(lock); }, kNotALock, true},
        FoundLockCase{"UsersOwnFile", [](const std::string& lock) { write_text(lock, "my text\n"); }, "", true},
        FoundLockCase{"LeftByAKilledRun", [](const std::string& lock) { write_text(lock, std::string(kRunLockText)); },
                      "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ResultFiles, NewOnesGetThePermissionsOfTheUmask) {
  ScratchDir dir;
  write_graph(dir, kPair);
  const mode_t mask = umask(022);
  EXPECT_EQ(run_program(dir, "res").status, 0);
  umask(mask);
  EXPECT_EQ(mode_of(dir.run_dir() + "/res_c.txt"), 0644u);
  EXPECT_EQ(mode_of(dir.run_dir() + "/res_h.txt"), 0644u);
}

// Links stay links, written through to their targets, and a harmonic file
// that is a link is never removed: its target is not this program's to drop.
TEST(ResultFiles, LinksAreWrittenThroughAndKept) {
  ScratchDir dir;
  write_graph(dir, kPair);
  const std::string run = dir.run_dir();
  write_text(dir.root() + "/closeness.txt", "old\n");
  write_text(dir.root() + "/harmonic.txt", "old\n");
  fs::create_symlink("../closeness.txt", run + "/res_c.txt");
  fs::create_symlink("../harmonic.txt", run + "/res_h.txt");
  EXPECT_EQ(run_program(dir, "res").status, 0);
  EXPECT_TRUE(fs::is_symlink(run + "/res_c.txt"));
  EXPECT_TRUE(fs::is_symlink(run + "/res_h.txt"));
  EXPECT_EQ(read_file(dir.root() + "/closeness.txt"), kPairResults);
  EXPECT_EQ(read_file(dir.root() + "/harmonic.txt"), kPairResults);
}

TEST(ResultFiles, AFifoIsWrittenThroughInPlace) {
  ScratchDir dir;
  write_graph(dir, kPair);
  const std::string fifo = dir.run_dir() + "/res_c.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  std::thread reader([&] { received = read_file(fifo); });
  const ProgramRun run = run_program(dir, "res");
  reader.join();
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(received, kPairResults);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(read_file(dir.run_dir() + "/res_h.txt"), kPairResults);
}

}  // namespace
