// The replay's own working directory, made and removed with the system's
// own calls (the browser build stays small without a filesystem library).
#include "platform/recording/replay_directory.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>

namespace pc::rec {

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

namespace {

// The directory for temporary files, as the system names it.
std::string TemporaryDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

}  // namespace

ReplayDirectory::ReplayDirectory(const std::vector<FileSnapshot>& files) {
  for (const auto& f : files)
    if (!IsPlainFileName(f.name)) throw std::runtime_error("the record names a file outside its directory");
  std::string pattern = TemporaryDirectory() + "/zirbelot-replay-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory for the replay");
  dir_ = pattern;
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
