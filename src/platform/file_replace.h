// The two file-system steps under a record file: finding the file a name
// stands for through its symbolic links, and replacing a file's whole content
// so that a crash leaves the old or the new content.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

namespace pc {

// The path at the end of the name's chain of symbolic links (the name itself
// when it is no link). The end need not exist: a dangling link names the file
// it is meant to make. 0, or the errno that stopped the walk (ELOOP for a
// chain too long).
int FollowLinks(const std::string& name, std::string& target);

enum class Replaced { kNot, kRenamed, kInPlace };

// Replaces the content of the file at `path` by `content`: written to a
// temporary file of a name unique to this call in the same directory, given
// the permissions, owner and group of `like` (owner and group where the
// process may), flushed and renamed over `path`. When the directory refuses
// the temporary file or the rename, the content goes into the existing file
// in place instead: through `inPlaceFd` (opened for writing), or, when that is
// -1, through `path` opened without following a link; one write of the whole
// content, the length cut to it, flushed. `error` is 0 or the errno of the
// failure.
Replaced ReplaceFile(const std::string& path, std::span<const uint8_t> content, const struct stat& like,
                     int inPlaceFd, int& error);

}  // namespace pc
