// The replay's own working directory, made and removed with the system's
// own calls (the browser build stays small without a filesystem library).
#include "platform/recording/replay_directory.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

namespace pc::rec {

// Gives a replay a temporary current directory filled from the record's files, then goes back to
// the previous one and deletes it. Every name is checked before the directory is created.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

namespace {

// Where the replay's directory may go, the first that takes it: the directory
// for temporary files that TMPDIR names; else the memory file system where
// the system has one, since the game saves its honour list after every round
// and a flush to a disk is all that a replay that catches up waits for; else
// /tmp.
std::vector<std::string> Places() {
  const char* tmp = std::getenv("TMPDIR");
  if (tmp != nullptr && tmp[0] == '/') return {tmp};
  return {"/dev/shm", "/tmp"};
}

// A new directory of this user's only in the first place that takes one.
std::string MakeDirectory() {
  for (const std::string& place : Places()) {
    std::string pattern = place + "/zirbelot-replay-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) return pattern;
  }
  throw std::runtime_error("cannot create a directory for the replay");
}

}  // namespace

ReplayDirectory::ReplayDirectory(const std::vector<FileSnapshot>& files) {
  for (const auto& f : files)
    if (!IsPlainFileName(f.name)) throw std::runtime_error("the record names a file outside its directory");
  dir_ = MakeDirectory();
  char here[PATH_MAX];
  if (getcwd(here, sizeof here) == nullptr || chdir(dir_.c_str()) != 0) {
    rmdir(dir_.c_str());
    throw std::runtime_error("cannot enter a directory for the replay");
  }
  previous_ = here;
  for (const auto& f : files) Restore(f);
}

// The game leaves only plain files in it (its data file, the copies and
// temporary files of its saves).
ReplayDirectory::~ReplayDirectory() {
  [[maybe_unused]] int back = chdir(previous_.c_str());
  if (DIR* dir = opendir(dir_.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      if (name != "." && name != "..") unlink((dir_ + "/" + name).c_str());
    }
    closedir(dir);
  }
  rmdir(dir_.c_str());
}

}  // namespace pc::rec
