// Record files on real files: links followed to their target, a write that
// keeps the target's mode and owner, the in-place write where the directory
// takes no new file, the lock, and the copy of a file's bytes.
#include "platform/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/game_test.h"
#include "support/other_user.h"

namespace zirbelot {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

void Put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

Bytes B(const std::string& text) { return {text.begin(), text.end()}; }

std::set<std::string> Listing(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

struct stat Stat(const fs::path& p) {
  struct stat st {};
  stat(p.c_str(), &st);
  return st;
}

class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zirbelot-records-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    pc::ClearFileFaults();
  }
  void TearDown() override {
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (!e.is_symlink() && e.is_directory()) chmod(e.path().c_str(), 0755);
    chmod(dir.c_str(), 0755);
    fs::remove_all(dir);
  }

  // Opens `name` and writes one 4-byte record at record 1; the code.
  uint16_t WriteSecondRecord(const fs::path& name, const std::string& record) {
    pc::RecordFile f;
    f.Assign(name.string());
    f.Reset(4);
    if (f.LastError() == 0) f.Seek(1);
    if (f.LastError() == 0) f.Write(B(record));
    return f.LastError();
  }

  fs::path dir;
};

struct LinkCase {
  const char* name;
  const char* link;  // ZIRBELOT.DAT -> this (relative to dir/game)
};

class LinkedFile : public RecordFileTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedFile, StaysALinkAndItsTargetKeepsModeOwnerAndOtherBytes) {
  fs::create_directories(dir / "game");
  fs::create_directories(dir / "share");
  fs::path target = dir / "share" / "scores";
  Put(target, "1111222233");
  chmod(target.c_str(), 0640);
  HandToNobody(target);  // another owner, where the tests may give one
  struct stat before = Stat(target);
  std::string link = GetParam().link;
  if (link == "chain") {
    fs::create_symlink("../share/scores", dir / "share" / "middle");
    link = "../share/middle";
  } else if (link == "absolute") {
    link = target.string();
  }
  fs::create_symlink(link, dir / "game" / "ZIRBELOT.DAT");

  ASSERT_EQ(WriteSecondRecord(dir / "game" / "ZIRBELOT.DAT", "ABCD"), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "game" / "ZIRBELOT.DAT"));
  EXPECT_EQ(fs::read_symlink(dir / "game" / "ZIRBELOT.DAT").string(), link);
  EXPECT_EQ(FileBytes(target), B("1111ABCD33"));
  struct stat after = Stat(target);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  // No temporary file is left behind, in either directory.
  EXPECT_EQ(Listing(dir / "game"), std::set<std::string>{"ZIRBELOT.DAT"});
  EXPECT_EQ(Listing(dir / "share"), (link == "../share/middle" ? std::set<std::string>{"middle", "scores"}
                                                                 : std::set<std::string>{"scores"}));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkedFile,
                         ::testing::Values(LinkCase{"relative", "../share/scores"}, LinkCase{"absolute", "absolute"},
                                           LinkCase{"chain", "chain"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFileTest, ADanglingLinkGetsItsTargetCreatedAndALoopIsAnError) {
  fs::create_directories(dir / "share");
  fs::create_symlink("share/new", dir / "ZIRBELOT.DAT");
  pc::RecordFile f;
  f.Assign((dir / "ZIRBELOT.DAT").string());
  f.Reset(4);
  EXPECT_EQ(f.LastError(), pc::kErrNotFound);
  f.Rewrite(4);
  f.Write(B("WXYZ"));
  EXPECT_EQ(f.LastError(), 0);
  EXPECT_TRUE(fs::is_symlink(dir / "ZIRBELOT.DAT"));
  EXPECT_EQ(FileBytes(dir / "share" / "new"), B("WXYZ"));

  fs::create_symlink("LOOP", dir / "LOOP");
  f.Assign((dir / "LOOP").string());
  f.ResetOrCreate(4);
  EXPECT_EQ(f.LastError(), pc::kErrPathNotFound);
}

TEST_F(RecordFileTest, ResetOrCreateMakesAMissingFileAndKeepsAnExistingOne) {
  pc::RecordFile f;
  f.Assign((dir / "F").string());
  f.ResetOrCreate(4);
  EXPECT_EQ(f.LastError(), 0);
  EXPECT_EQ(f.Size(), 0u);
  Put(dir / "F", "12345678");
  f.ResetOrCreate(4);
  EXPECT_EQ(f.Size(), 2u);
  EXPECT_EQ(FileBytes(dir / "F"), B("12345678"));
}

// The directory allows no new file (read-only for the user that writes, who
// is nobody when the tests run as root); the file itself is writable.
TEST_F(RecordFileTest, WhereTheDirectoryTakesNoNewFileTheWriteGoesInPlace) {
  fs::create_directories(dir / "ro");
  Put(dir / "ro" / "F", "1111222233");
  chmod((dir / "ro" / "F").c_str(), 0644);
  chmod(dir.c_str(), 0755);
  HandToNobody(dir / "ro");
  chmod((dir / "ro").c_str(), 0555);
  ino_t inode = Stat(dir / "ro" / "F").st_ino;

  int code = InChild([&] { return BecomeNobody() ? WriteSecondRecord(dir / "ro" / "F", "ABCD") : 99; });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileBytes(dir / "ro" / "F"), B("1111ABCD33"));
  EXPECT_EQ(Stat(dir / "ro" / "F").st_ino, inode);
  EXPECT_EQ(Listing(dir / "ro"), std::set<std::string>{"F"});

  // A file that is read-only too stays an error, as before.
  chmod((dir / "ro" / "F").c_str(), 0444);
  code = InChild([&] { return BecomeNobody() ? WriteSecondRecord(dir / "ro" / "F", "EFGH") : 99; });
  EXPECT_EQ(code, pc::kErrAccessDenied);
  EXPECT_EQ(FileBytes(dir / "ro" / "F"), B("1111ABCD33"));
}

TEST_F(RecordFileTest, ALockHeldByAnotherProcessIsAnErrorUntilItIsReleased) {
  Put(dir / "F", "1234");
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  pid_t child = fork();
  if (child == 0) {
    pc::RecordFile f;
    f.Assign((dir / "F").string());
    f.Reset(4);
    f.Lock();
    char c = f.LastError() == 0 ? 'L' : 'E';
    (void)!write(fromChild[1], &c, 1);
    (void)!read(toChild[0], &c, 1);  // held until the parent says so
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(fromChild[0], &c, 1), 1);
  ASSERT_EQ(c, 'L');

  pc::RecordFile f;
  f.Assign((dir / "F").string());
  f.Reset(4);
  f.Lock();
  EXPECT_EQ(f.LastError(), pc::kErrLocked);

  (void)!write(toChild[1], "x", 1);
  waitpid(child, nullptr, 0);
  f.Lock();
  EXPECT_EQ(f.LastError(), 0);
  for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
}

// Another game renamed a new file over the one held open: the lock and what
// is read under it belong to the file the name stands for now.
TEST_F(RecordFileTest, TheLockIsTakenOnTheFileTheNameStandsForNow) {
  Put(dir / "F", "1111");
  pc::RecordFile mine, other;
  mine.Assign((dir / "F").string());
  other.Assign((dir / "F").string());
  mine.Reset(4);
  other.Reset(4);
  other.Write(B("2222"));
  ASSERT_EQ(other.LastError(), 0);
  mine.Lock();
  ASSERT_EQ(mine.LastError(), 0);
  Bytes got(4);
  mine.Read(got);
  EXPECT_EQ(got, B("2222"));
}

// A copy is always a new file of mode 600: whatever holds the name already (an
// earlier copy, a link to a precious file, a FIFO) stays as it was, and the
// copy takes the next free number.
TEST_F(RecordFileTest, ACopyIsANewPrivateFileBesideWhatHoldsItsName) {
  Put(dir / "F", "foreign bytes");
  Put(dir / "precious", "keep me");
  Put(dir / "F.bak", "earlier copy");
  chmod((dir / "F.bak").c_str(), 0666);
  fs::create_symlink("precious", dir / "F.bak.1");
  ASSERT_EQ(mkfifo((dir / "F.bak.2").c_str(), 0666), 0);
  pc::RecordFile f;
  f.Assign((dir / "F").string());
  f.Reset(4);
  f.SaveCopy((dir / "F.bak").string());
  EXPECT_EQ(f.LastError(), 0);
  EXPECT_EQ(FileBytes(dir / "F.bak.3"), B("foreign bytes"));
  EXPECT_EQ(Stat(dir / "F.bak.3").st_mode & 07777, 0600u);
  EXPECT_EQ(FileBytes(dir / "F.bak"), B("earlier copy"));
  EXPECT_TRUE(fs::is_symlink(dir / "F.bak.1"));
  EXPECT_EQ(FileBytes(dir / "precious"), B("keep me"));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(dir / "F.bak.2")));

  Put(dir / "F", "");
  f.SaveCopy((dir / "F.bak").string());
  EXPECT_EQ(f.LastError(), 0);
  EXPECT_FALSE(fs::exists(dir / "F.bak.4"));
}

}  // namespace

}  // namespace zirbelot
