// Record files on real files: links followed to their target where they can
// be trusted, a write that keeps the target's mode and owner, special files
// left alone, the in-place write where the directory takes no new file, the
// lock, the temporary files that killed saves left, and the copy of a file's
// bytes.
#include "platform/record_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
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

// Who may have planted a link: the directory that holds it (its mode and
// owner) and the link's owner; and where it leads: another user's link never
// leads to a file of the runner outside the link's directory. The user
// nobody stands for another user; the tests run as root for that.
enum class Target { RunnersElsewhere, RunnersBeside, OthersElsewhere, MissingInRunners, MissingInOthers };

struct PlantedCase {
  const char* name;
  mode_t dirMode;
  bool dirByOther;   // the directory belongs to the other user
  bool linkByOther;  // the link belongs to the other user
  Target target;
  bool followed;
};

class PlantedLink : public RecordFileTest, public ::testing::WithParamInterface<PlantedCase> {
 protected:
  // The file the link leads to, made as the case says (a missing one not).
  fs::path MakeTarget(Target t) {
    fs::create_directories(dir / "home");
    fs::create_directories(dir / "others");
    HandToNobody(dir / "others");
    switch (t) {
      case Target::RunnersElsewhere: return Made(dir / "home" / "secret", false);
      case Target::RunnersBeside: return Made(dir / "shared" / "secret", false);
      case Target::OthersElsewhere: return Made(dir / "others" / "secret", true);
      case Target::MissingInRunners: return dir / "home" / "new";
      case Target::MissingInOthers: return dir / "others" / "new";
    }
    return {};
  }
  static fs::path Made(const fs::path& p, bool others) {
    Put(p, "my secret");
    chmod(p.c_str(), 0600);
    if (others) HandToNobody(p);
    return p;
  }
};

TEST_P(PlantedLink, IsFollowedOnlyWhereNoOtherUserCouldHavePlantedIt) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  const PlantedCase& c = GetParam();
  fs::create_directories(dir / "shared");
  fs::path secret = MakeTarget(c.target);
  bool missing = c.target == Target::MissingInRunners || c.target == Target::MissingInOthers;
  fs::create_symlink(secret, dir / "shared" / "ZIRBELOT.DAT");
  if (c.linkByOther) {
    ASSERT_EQ(lchown((dir / "shared" / "ZIRBELOT.DAT").c_str(), 65534, 65534), 0);
  }
  if (c.dirByOther) {
    ASSERT_EQ(chown((dir / "shared").c_str(), 65534, 65534), 0);
  }
  chmod((dir / "shared").c_str(), c.dirMode);
  std::set<std::string> listing = Listing(dir / "shared");

  uint16_t code = WriteSecondRecord(dir / "shared" / "ZIRBELOT.DAT", "ABCD");
  if (missing) {
    pc::RecordFile f;
    f.Assign((dir / "shared" / "ZIRBELOT.DAT").string());
    f.Rewrite(4);
    code = f.LastError();
    if (code == 0) f.Write(B("ABCD"));
  }
  EXPECT_TRUE(fs::is_symlink(dir / "shared" / "ZIRBELOT.DAT"));
  EXPECT_EQ(Listing(dir / "shared"), listing);
  if (c.followed) {
    EXPECT_EQ(code, 0);
    EXPECT_EQ(FileBytes(secret), missing ? B("ABCD") : B("my sABCDt"));
  } else {
    EXPECT_EQ(code, pc::kErrAccessDenied);
    if (missing) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(secret)));
    } else {
      EXPECT_EQ(FileBytes(secret), B("my secret"));
      EXPECT_EQ(Stat(secret).st_mode & 07777, 0600u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Links, PlantedLink,
    ::testing::Values(
        PlantedCase{"OthersInAStickyDirectory", 01777, false, true, Target::RunnersElsewhere, false},
        PlantedCase{"OthersInAGroupDirectory", 0775, false, true, Target::RunnersElsewhere, false},
        PlantedCase{"OthersInAWorldWritableDirectory", 0777, false, true, Target::RunnersElsewhere, false},
        PlantedCase{"OthersInTheRunnersClosedDirectory", 0755, false, true, Target::RunnersElsewhere, true},
        PlantedCase{"OwnInAStickyDirectory", 01777, false, false, Target::RunnersElsewhere, true},
        PlantedCase{"OwnInAnotherUsersDirectory", 0755, true, false, Target::RunnersElsewhere, true},
        PlantedCase{"TheDirectoryOwnersToTheRunnersFile", 01777, true, true, Target::RunnersElsewhere, false},
        PlantedCase{"TheClosedDirectoryOwnersToTheRunnersFile", 0755, true, true, Target::RunnersElsewhere, false},
        PlantedCase{"TheDirectoryOwnersToTheRunnersFileBeside", 01777, true, true, Target::RunnersBeside, true},
        PlantedCase{"TheDirectoryOwnersToTheirOwnFile", 01777, true, true, Target::OthersElsewhere, true},
        PlantedCase{"TheDirectoryOwnersIntoTheRunnersDirectory", 01777, true, true, Target::MissingInRunners, false},
        PlantedCase{"TheDirectoryOwnersIntoTheirOwnDirectory", 01777, true, true, Target::MissingInOthers, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The second link of a chain is judged in its own directory.
TEST_F(RecordFileTest, EveryLinkOfAChainIsJudged) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  fs::create_directories(dir / "tmp");
  Put(dir / "secret", "my secret");
  fs::create_symlink(dir / "secret", dir / "tmp" / "middle");
  ASSERT_EQ(lchown((dir / "tmp" / "middle").c_str(), 65534, 65534), 0);
  chmod((dir / "tmp").c_str(), 01777);
  fs::create_symlink(dir / "tmp" / "middle", dir / "ZIRBELOT.DAT");
  EXPECT_EQ(WriteSecondRecord(dir / "ZIRBELOT.DAT", "ABCD"), pc::kErrAccessDenied);
  EXPECT_EQ(FileBytes(dir / "secret"), B("my secret"));
}

struct SpecialCase {
  const char* name;
  mode_t type;
  bool throughLink;
};

class SpecialFile : public RecordFileTest, public ::testing::WithParamInterface<SpecialCase> {
 protected:
  // Makes the special file at `p`; false when this machine does not allow it.
  bool Make(const fs::path& p, mode_t type) {
    if (type == S_IFCHR) return mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;  // like /dev/zero
    if (type == S_IFIFO) return mkfifo(p.c_str(), 0666) == 0;
    if (type == S_IFDIR) return mkdir(p.c_str(), 0777) == 0;
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
    bool made = bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return made;
  }
};

// For root too: every way of opening, and a write, leave the special file as
// it was, with code 5 and nothing new beside it.
TEST_P(SpecialFile, IsNeverOpenedTruncatedOrReplaced) {
  const SpecialCase& c = GetParam();
  fs::path special = dir / (c.throughLink ? "special" : "ZIRBELOT.DAT");
  if (!Make(special, c.type)) GTEST_SKIP() << "cannot make it here: " << std::strerror(errno);
  if (c.throughLink) fs::create_symlink("special", dir / "ZIRBELOT.DAT");
  struct stat before = Stat(special);
  std::set<std::string> listing = Listing(dir);

  pc::RecordFile f;
  f.Assign((dir / "ZIRBELOT.DAT").string());
  for (auto open : {&pc::RecordFile::Reset, &pc::RecordFile::Rewrite, &pc::RecordFile::ResetOrCreate}) {
    (f.*open)(4);
    EXPECT_EQ(f.LastError(), pc::kErrAccessDenied);
    f.Write(B("ABCD"));
    EXPECT_NE(f.LastError(), 0);
  }
  struct stat after {};
  ASSERT_EQ(lstat(special.c_str(), &after), 0);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(Listing(dir), listing);
}

INSTANTIATE_TEST_SUITE_P(Files, SpecialFile,
                         ::testing::Values(SpecialCase{"Device", S_IFCHR, false}, SpecialCase{"LinkToDevice", S_IFCHR, true},
                                           SpecialCase{"Fifo", S_IFIFO, false}, SpecialCase{"LinkToFifo", S_IFIFO, true},
                                           SpecialCase{"Socket", S_IFSOCK, false},
                                           SpecialCase{"Directory", S_IFDIR, false}),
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

// Emptying a file for a rebuild never empties its other names: a new file
// takes the name. Where the directory takes no new file, only a file with no
// other name is emptied in place; one with other names is code 5, untouched,
// and not open for the write that follows, as the data file's rebuild makes
// it.
TEST_F(RecordFileTest, RewriteLeavesTheFilesOtherNamesTheirBytes) {
  auto rebuild = [](const fs::path& name) {
    pc::RecordFile f;
    f.Assign(name.string());
    f.Rewrite(4);
    uint16_t code = f.LastError();
    f.Write(B("ABCD"));
    return code != 0 ? code : f.LastError();
  };
  fs::create_directories(dir / "rw");
  Put(dir / "rw" / "F", "precious bytes");
  fs::create_hard_link(dir / "rw" / "F", dir / "rw" / "other");
  EXPECT_EQ(rebuild(dir / "rw" / "F"), 0);
  EXPECT_EQ(FileBytes(dir / "rw" / "F"), B("ABCD"));
  EXPECT_EQ(FileBytes(dir / "rw" / "other"), B("precious bytes"));
  EXPECT_EQ(Listing(dir / "rw"), (std::set<std::string>{"F", "other"}));

  fs::create_directories(dir / "ro");
  Put(dir / "ro" / "F", "precious bytes");
  Put(dir / "ro" / "G", "own bytes");
  fs::create_hard_link(dir / "ro" / "F", dir / "ro" / "other");
  chmod(dir.c_str(), 0755);
  HandToNobody(dir / "ro");
  chmod((dir / "ro").c_str(), 0555);
  int code = InChild([&] { return BecomeNobody() ? rebuild(dir / "ro" / "F") : 99; });
  EXPECT_EQ(code, pc::kErrAccessDenied);
  EXPECT_EQ(FileBytes(dir / "ro" / "other"), B("precious bytes"));
  code = InChild([&] { return BecomeNobody() ? rebuild(dir / "ro" / "G") : 99; });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(FileBytes(dir / "ro" / "G"), B("ABCD"));
}

// Temporary files beside the file: this user's that no process holds go; one
// held by a save in progress, another user's and other names stay.
TEST_F(RecordFileTest, LeftoversOfKilledSavesGoUnderTheLock) {
  Put(dir / "F", "1234");
  for (const char* name : {"F.new-Abc123", "F.new-Held00", "F.new-Other0", "F.new-toolong", "G.new-Abc123"})
    Put(dir / name, "partial");
  bool other = geteuid() == 0 && chown((dir / "F.new-Other0").c_str(), 65534, 65534) == 0;
  int held = ::open((dir / "F.new-Held00").c_str(), O_RDWR);
  int ready[2], done[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(done), 0);
  pid_t child = fork();
  if (child == 0) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    char c = fcntl(held, F_SETLK, &lock) == 0 ? 'L' : 'E';
    (void)!write(ready[1], &c, 1);
    (void)!read(done[0], &c, 1);
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, 'L');

  pc::RecordFile f;
  f.Assign((dir / "F").string());
  f.Reset(4);
  f.Lock();
  f.RemoveLeftovers();
  std::set<std::string> left{"F", "F.new-Held00", "F.new-toolong", "G.new-Abc123"};
  if (other) left.insert("F.new-Other0");
  EXPECT_EQ(Listing(dir), left);

  (void)!write(done[1], "x", 1);
  waitpid(child, nullptr, 0);
  f.RemoveLeftovers();
  left.erase("F.new-Held00");
  EXPECT_EQ(Listing(dir), left);
  for (int fd : {held, ready[0], ready[1], done[0], done[1]}) close(fd);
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
