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

class FilePlace {
 public:
  FilePlace() = default;
  FilePlace(const FilePlace&) = delete;
  FilePlace& operator=(const FilePlace&) = delete;
  ~FilePlace();

  // Finds the file that `name` stands for: 0, or the errno that stopped the
  // walk (ELOOP for a chain of links too long, EACCES for a link that is not
  // trusted). The end need not exist: a trusted dangling link names the file
  // it is meant to make. A link is followed only as the kernel's
  // protected_symlinks rule would follow it, and more strictly: it is the
  // runner's own, or its directory's owner's, or no one else may write its
  // directory. Another user's link in a shared directory could otherwise make
  // the game overwrite, or copy out, any file the runner may read.
  int Find(const std::string& name);

  // The directory, opened with O_PATH, and the name in it.
  int Dir() const { return dir_; }
  const std::string& Name() const { return name_; }
  // What is at the place now, without following a link: 0, or the errno.
  int Status(struct stat& st) const;
  // Opens the regular file at the place with `flags` (O_RDONLY or O_RDWR,
  // with O_CREAT and O_TRUNC where wanted). A directory, FIFO, device or
  // socket there is refused (EISDIR, EACCES) without being opened, and the
  // check is made again on what was opened; a link there is not followed. It
  // is emptied (O_TRUNC) only once it is known to be a regular file. The
  // descriptor, or -1 with errno.
  int OpenRegular(int flags) const;

 private:
  void Close();

  int dir_ = -1;
  std::string name_;
};

}  // namespace pc
