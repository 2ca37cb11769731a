// A temporary working directory for a replay, holding the files as they were
// when the record was made, so a replay never touches the player's own files.
#pragma once

#include <string>
#include <vector>

#include "platform/recording/record_format.h"

namespace pc::rec {

class ReplayDirectory {
 public:
  // Creates the directory, fills it and makes it the current directory. Only
  // plain file names are accepted: a record cannot write anywhere else.
  explicit ReplayDirectory(const std::vector<FileSnapshot>& files);
  ~ReplayDirectory();
  ReplayDirectory(const ReplayDirectory&) = delete;
  ReplayDirectory& operator=(const ReplayDirectory&) = delete;

 private:
  std::string dir_;
  std::string previous_;
};

bool IsPlainFileName(const std::string& name);

}  // namespace pc::rec
