// Writing a file's whole content so that nothing but the game's own files is
// ever written: replacing a record file through a temporary file (a crash
// leaves the old or the new content), clearing the temporary files that games
// killed inside a save left behind, and keeping a copy of bytes in a new file.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>

#include "platform/files/file_place.h"

namespace pc {

// Tries once for an fcntl lock of the given type (F_WRLCK, F_UNLCK) on the
// whole file: 0, or the errno.
int TryLock(int fd, short type);

enum class Replaced { kNot, kRenamed, kInPlace };

// Replaces the content of the regular file at `place`, open for writing as
// `fd`, by `content`: written to a new temporary file "NAME.new-XXXXXX" in the
// same directory, locked while it exists, given the permissions, owner and
// group of `like` (owner and group where the process may), flushed and
// renamed over the file. When the directory refuses the temporary file or the
// rename, the content goes into the open file in place instead: one write of
// the whole content, the length cut to it, flushed; but a file with other
// names is never cut short in place (EPERM), since they would lose their
// bytes too. Something at the place that is no regular file is never
// replaced. `error` is 0 or the errno of the
// failure.
Replaced ReplaceFile(const FilePlace& place, int fd, std::span<const uint8_t> content, const struct stat& like,
                     int& error);

// Empties the regular file at `place`, open as `fd` (with `flags`) and of
// the status `st`, through ReplaceFile, so that other names of the file keep
// their bytes. Where a new file took the name, `fd` is that file, opened with
// `flags` (-1 when that fails). 0, or the errno of the failure.
int EmptyFile(const FilePlace& place, int& fd, int flags, const struct stat& st);

// Removes the temporary files of ReplaceFile beside the file at `place` that
// belong to this process's user and that no process holds locked: those of a
// game that was killed inside its save. The caller holds the record file's
// lock, under which saves make their temporary files.
void RemoveLeftovers(const FilePlace& place);

// Writes `content` into a new file of mode 600 that this call makes itself:
// `name`, or when that is taken "NAME.1", "NAME.2", ... An existing file is
// never written into. 0, or the errno of the failure (the new file is then
// removed).
int WriteNewCopy(const std::string& name, std::span<const uint8_t> content);

}  // namespace pc
