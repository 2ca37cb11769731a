// The reasons of the system (and the file layer's own refusals) in the
// game's language; a reason the game has no words for is the system's text.
#include "data_file/file_fault_note.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "data_file/score_file.h"
#include "platform/cp437.h"

namespace zirbelot {

namespace {

std::optional<TextId> ReasonText(int reason) {
  switch (reason) {
    case pc::kUntrustedLink: return TextId::ReasonUntrustedLink;
    case pc::kNotRegularFile: return TextId::ReasonNotRegular;
    case EISDIR: return TextId::ReasonIsDirectory;
    case EACCES:
    case EPERM: return TextId::ReasonDenied;
    case EROFS: return TextId::ReasonReadOnly;
    case ENOSPC:
    case EDQUOT: return TextId::ReasonNoSpace;
    case EFBIG: return TextId::ReasonTooLarge;
    case ENOENT:
    case ENOTDIR: return TextId::ReasonNotFound;
    case ELOOP: return TextId::ReasonLinkLoop;
    case EAGAIN: return TextId::ReasonLocked;
    case EIO: return TextId::ReasonInputOutput;
    default: return std::nullopt;
  }
}

// The reason in words: the game's own, the system's, or the box's code.
std::string Reason(const pc::RecordFile::Failure& failure) {
  if (auto id = ReasonText(failure.reason)) return cp437::ToUtf8(Text(*id));
  if (failure.reason != 0) return std::strerror(failure.reason);
  return cp437::ToUtf8(Text(TextId::FileError)) + std::to_string(failure.code);
}

std::string FullPath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(kDataFileName, error);
  return error ? std::string(kDataFileName) : path.string();
}

}  // namespace

std::string FileFaultNote(TextId form) {
  std::string line = cp437::ToUtf8(Text(form));
  line.replace(line.rfind("{}"), 2, Reason(DataFile().LastFailure()));
  line.replace(line.find("{}"), 2, FullPath());
  return line;
}

}  // namespace zirbelot
