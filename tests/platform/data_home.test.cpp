// The data directory of a menu start: where the XDG base directories put it,
// which values of ZIRBELOT_DATA are taken, and making and entering it.
#include "platform/files/data_home.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// XdgDataHome gets both values as arguments, so this table runs without touching the environment.
// An empty or relative value counts as unset: "relative/data" with home "/home/a" falls through to
// /home/a/.local/share/zirbelot, and "data" with "home" leaves no absolute base, hence nullopt.
TEST(DataHome, FollowsTheXdgBaseDirectories) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    std::optional<fs::path> dir;
  };
  const Case cases[] = {
      {"/x/data", "/home/a", fs::path("/x/data/zirbelot")},
      {nullptr, "/home/a", fs::path("/home/a/.local/share/zirbelot")},
      {"", "/home/a", fs::path("/home/a/.local/share/zirbelot")},
      {"relative/data", "/home/a", fs::path("/home/a/.local/share/zirbelot")},  // ignored, as the XDG rules ask
      {"/x/data", nullptr, fs::path("/x/data/zirbelot")},
      {nullptr, nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
      {"data", "home", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pc::XdgDataHome(c.xdgDataHome, c.home), c.dir)
        << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

// Environment and working directory belong to the whole process, so each test's changes are undone
// here, or they would leak into later tests.
class DataHomeSettingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so it needs a writable buffer.
    std::string pattern = (fs::temp_directory_path() / "zirbelot-data-home-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    before = fs::current_path();
    for (const char* name : {"ZIRBELOT_DATA", "XDG_DATA_HOME", "HOME"}) {
      const char* value = getenv(name);
      // Copies the text, since a later setenv may invalidate getenv's pointer; nullopt keeps an
      // unset variable apart from an empty one.
      saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Leaves first, as a test may have ended inside the tree that is removed below.
    fs::current_path(before);
    for (const auto& [name, value] : saved)
      value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    chmod(dir.c_str(), 0700);
    fs::remove_all(dir);
  }
  fs::path dir, before;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST_F(DataHomeSettingTest, TakesXdgOnlyAndNeedsAHome) {
  unsetenv("ZIRBELOT_DATA");
  EXPECT_EQ(pc::DataHomeSetting(), std::nullopt);
  setenv("ZIRBELOT_DATA", "", 1);
  EXPECT_EQ(pc::DataHomeSetting(), std::nullopt);

  setenv("HOME", dir.c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  setenv("ZIRBELOT_DATA", "xdg", 1);
  EXPECT_EQ(pc::DataHomeSetting(), dir / ".local/share/zirbelot");

  // Only the exact word counts: another case, a path or a trailing space throws instead of being
  // taken as unset.
  for (const char* wrong : {"XDG", "yes", "/tmp", "xdg "}) {
    setenv("ZIRBELOT_DATA", wrong, 1);
    EXPECT_THROW(pc::DataHomeSetting(), pc::BadSetting) << wrong;
  }
  setenv("ZIRBELOT_DATA", "xdg", 1);
  // XDG_DATA_HOME was already unset above, so without HOME no base remains. The message must name
  // the setting, hence a catch instead of EXPECT_THROW.
  unsetenv("HOME");
  try {
    pc::DataHomeSetting();
    ADD_FAILURE() << "taken without a home";
  } catch (const pc::BadSetting& bad) {
    EXPECT_NE(std::string(bad.what()).find("ZIRBELOT_DATA=xdg"), std::string::npos) << bad.what();
  }
}

TEST_F(DataHomeSettingTest, MakesTheMissingDirectoriesPrivateAndEntersThem) {
  fs::create_directory(dir / "home");
  // Set explicitly because the umask cuts create_directory's mode; 0755 differs from the 0700
  // expected of new directories, so a wrongly changed parent would show.
  chmod((dir / "home").c_str(), 0755);
  fs::path data = dir / "home/.local/share/zirbelot";
  pc::EnterDataHome(data);
  EXPECT_EQ(fs::current_path(), data);
  for (const fs::path& made : {dir / "home/.local", dir / "home/.local/share", data}) {
    struct stat st {};
    ASSERT_EQ(stat(made.c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
  }
  struct stat home {};
  stat((dir / "home").c_str(), &home);
  EXPECT_EQ(home.st_mode & 0777, 0755u) << "a directory that was there is left as it was";

  // Steps out again, or the check below would pass even if the second call entered nothing.
  fs::current_path(before);
  pc::EnterDataHome(data);  // the second start finds it
  EXPECT_EQ(fs::current_path(), data);
}

TEST_F(DataHomeSettingTest, RefusesADirectoryThatCannotBeMadeOrEntered) {
  std::ofstream(dir / "file") << "not a directory";
  fs::create_directory(dir / "closed");
  // Mode 0 denies search permission, so nothing beneath it can be looked up or made.
  chmod((dir / "closed").c_str(), 0);
  // The first path is itself a regular file, the second has one as its parent.
  for (const fs::path& bad : {dir / "file", dir / "file/zirbelot"}) {
    EXPECT_THROW(pc::EnterDataHome(bad), pc::BadSetting) << bad;
    EXPECT_EQ(fs::current_path(), before) << bad;
  }
  if (geteuid() != 0) {  // root enters any directory
    EXPECT_THROW(pc::EnterDataHome(dir / "closed/zirbelot"), pc::BadSetting);
  }
}

}  // namespace
