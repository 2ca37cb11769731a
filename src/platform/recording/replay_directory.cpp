// The replay's own working directory.
#include "platform/recording/replay_directory.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace pc::rec {

// Gives a replay a temporary current directory filled from the record's files, then goes back to
// the previous one and deletes it. Every name is checked before the directory is created.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

ReplayDirectory::ReplayDirectory(const std::vector<FileSnapshot>& files) {
  for (const auto& f : files)
    if (!IsPlainFileName(f.name)) throw std::runtime_error("the record names a file outside its directory");
  std::string pattern = (std::filesystem::temp_directory_path() / "zirbelot-replay-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory for the replay");
  dir_ = pattern;
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  for (const auto& f : files) Restore(f);
}

ReplayDirectory::~ReplayDirectory() {
  std::error_code ignored;
  // Leaves the directory before removing it; errors are dropped because a destructor must not
  // throw.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

}  // namespace pc::rec
