// platform/files/      safe placing and replacing of files, the data directory.
//
// Where a file name leads: the directory that holds the file, kept open, and
// the file's name in it, found by following the name's symbolic links only
// where they can be trusted. Every later step works relative to that open
// directory, so no path is resolved twice.
#pragma once

#include <sys/stat.h>

#include <string>

namespace pc {

// The game's own reasons for refusing a place, given where an errno goes:
// they lie beyond every errno the system has.
inline constexpr int kUntrustedLink = 0x10000;   // a link another user may have planted
inline constexpr int kNotRegularFile = 0x10001;  // a FIFO, device or socket

// The reason of an errno or of a refusal above, in words.
std::string Reason(int e);

class FilePlace {
 public:
  FilePlace() = default;
  FilePlace(const FilePlace&) = delete;
  FilePlace& operator=(const FilePlace&) = delete;
  ~FilePlace();

  // Finds the file that `name` stands for: 0, or the errno that stopped the
  // walk (ELOOP for a chain of links too long, kUntrustedLink for a link that
  // is not followed). The end need not exist: a trusted dangling link names
  // the file it is meant to make. A link is followed only as the kernel's
  // protected_symlinks rule would follow it, and more strictly: it is the
  // runner's own, or its directory's owner's, or no one else may write its
  // directory. Another user's link in a shared directory could otherwise make
  // the game overwrite, or copy out, any file the runner may read. And a link
  // of another user than root never leads to a file of the runner outside
  // the link's own directory (a missing file counts as the runner's where the
  // runner owns the directory it would be made in): the owner of a shared
  // directory could otherwise aim the game at the runner's own files. Links
  // in a directory that only the runner may write are the runner's to trust.
  int Find(const std::string& name);

  // The directory, opened with O_PATH, and the name in it.
  int Dir() const { return dir_; }
  const std::string& Name() const { return name_; }
  // What is at the place now, without following a link: 0, or the errno.
  int Status(struct stat& st) const;
  // Opens the regular file at the place with `flags` (O_RDONLY, O_WRONLY or
  // O_RDWR, with O_CREAT where wanted; a new file gets `mode` less the
  // umask). A directory, FIFO, device or socket there is refused (EISDIR,
  // kNotRegularFile) without being opened, and the check is made again on
  // what was opened; a link there is not followed. Nothing is emptied here:
  // a file with other names would lose their bytes too (ReplaceFile gives a
  // name an empty file of its own). The descriptor, or -1 with errno.
  int OpenRegular(int flags, mode_t mode = 0644) const;

 private:
  void Close();

  int dir_ = -1;
  std::string name_;
};

}  // namespace pc
