// What the window keeps between games: the text of its file, read back or
// refused whole, and the file in the configuration directory.
#include "platform/window/window_state.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/config_home.h"

namespace {

using pc::win::LoadWindowState;
using pc::win::ParseState;
using pc::win::SaveWindowState;
using pc::win::StateText;
using pc::win::WindowState;

// StateText and ParseState are checked as a pair first: a state turned into text and parsed back
// must come out equal, and a text that breaks the form anywhere must give no state at all.
TEST(WindowState, TheTextGivesTheStateBackAndABrokenOneNone) {
  for (const WindowState& state : {WindowState{960, 720, false}, WindowState{1000, 500, true}})
    EXPECT_EQ(ParseState(StateText(state)), state) << StateText(state);
  // The round trip alone would still pass if both functions changed their format together, so the
  // exact text is fixed here too.
  EXPECT_EQ(StateText({800, 600, true}), "size 800x600\nfull-screen yes\n");
  const char* broken[] = {
      "",
      "size 800x600\n",                                  // a line missing
      "full-screen no\n",
      "size 800x600\nfull-screen no",                    // cut off
      "size 800x600\nfull-screen maybe\n",
      "size 800 600\nfull-screen no\n",
      "size 800x\nfull-screen no\n",
      "size -800x600\nfull-screen no\n",
      "size 0x0\nfull-screen no\n",
      "size 63x600\nfull-screen no\n",                   // too small to play in
      "size 800x99999\nfull-screen no\n",                // no desktop is so large
      "size 800x600\nfull-screen no\ncolour red\n",      // a line unknown
      "size 800x600\nsize 900x600\nfull-screen no\n",    // a line twice
      "size 800x600\r\nfull-screen no\r\n",
      "\x01\xFF\n",
  };
  for (const char* text : broken) EXPECT_EQ(ParseState(text), std::nullopt) << text;
}

TEST(WindowState, TheConfigurationDirectoryIsXdgConfigHomeOrHomesDotConfig) {
  EXPECT_EQ(pc::XdgConfigHome("/x/conf", "/home/a"), std::filesystem::path("/x/conf/zirbelot"));
  EXPECT_EQ(pc::XdgConfigHome(nullptr, "/home/a"), std::filesystem::path("/home/a/.config/zirbelot"));
  EXPECT_EQ(pc::XdgConfigHome("relative", "/home/a"), std::filesystem::path("/home/a/.config/zirbelot"));
  EXPECT_EQ(pc::XdgConfigHome("", "relative"), std::nullopt);
  EXPECT_EQ(pc::XdgConfigHome(nullptr, nullptr), std::nullopt);
}

// Points XDG_CONFIG_HOME at a directory of this process for each test, so that loading and saving
// never touch the runner's real file, and puts the variable back afterwards.
class WindowStateFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string before setenv below, which may invalidate the pointer getenv returned.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) old_ = config;
    root_ = std::filesystem::temp_directory_path() / ("zirbelot-window-state-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process number may have left. The directory is not
    // made again, so a save has to create it.
    std::filesystem::remove_all(root_);
    setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    // An empty old_ stands for a variable that was unset or empty; both end as unset.
    if (old_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
  }
  std::filesystem::path File() const { return root_ / "zirbelot" / "window"; }

  std::filesystem::path root_;

 private:
  std::string old_;
};

TEST_F(WindowStateFile, ASavedStateIsLoadedAtTheNextStartFromADirectoryOfTheRunnersOwn) {
  EXPECT_EQ(LoadWindowState(), std::nullopt) << "a first start has none";
  SaveWindowState({1000, 500, true});
  EXPECT_EQ(LoadWindowState(), (WindowState{1000, 500, true}));
  struct stat st {};
  ASSERT_EQ(stat(File().parent_path().c_str(), &st), 0);
  // The mask drops the file type bits: a directory's 040700 becomes 0700.
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the directory made is the runner's alone";
  // The second text is shorter than the first, so bytes left over from the old file would show up
  // as a broken state.
  SaveWindowState({640, 480, false});
  EXPECT_EQ(LoadWindowState(), (WindowState{640, 480, false}));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(File().parent_path())) ++files;
  EXPECT_EQ(files, 1u) << "no temporary file is left beside it";
}

TEST_F(WindowStateFile, ABrokenFileOrOneThatIsNoRegularFileIsPassedOver) {
  std::filesystem::create_directories(File().parent_path());
  // The file starts with a complete valid state, so reading only its beginning would wrongly
  // accept it. The temporary stream closes at the end of the statement, before the load.
  std::ofstream(File()) << "size 800x600\nfull-screen yes\n" << std::string(300, 'x') << "\n";
  EXPECT_EQ(LoadWindowState(), std::nullopt) << "a file too long";
  // mkfifo fails on a name that exists.
  std::filesystem::remove(File());
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  EXPECT_EQ(LoadWindowState(), std::nullopt) << "a FIFO with no writer would hang the start";
  SaveWindowState({800, 600, false});
  EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(File()))) << "a FIFO is not replaced";
}

}  // namespace
