// Opening, checking, creating and saving the data file. Every failing file
// operation shows the file-error box and is tried again after a key.
#include "data_file/score_file.h"

#include "data_file/file_error_box.h"
#include "data_file/shared_save.h"

namespace zirbelot {

namespace {

pc::RecordFile file;
bool loaded = false;

uint16_t Code() { return file.LastError(); }

// Shows the box when the last operation failed; returns its code.
uint16_t Checked() {
  uint16_t code = Code();
  if (code != 0) FileErrorBox(code);
  return code;
}

void OpenOrCreate() {
  for (;;) {
    file.Reset(kScoreRecordSize);
    uint16_t code = Code();
    if (code == pc::kErrNotFound) {
      CreateScoreFile();
      code = Code();
    } else if (code != 0) {
      FileErrorBox(code);
    }
    if (code == 0) return;
  }
}

// One pass of the check: read a file of exactly one record, rebuild a foreign
// or wrongly sized one. Returns the code of the last operation.
uint16_t CheckOnce() {
  uint32_t records = file.Size();
  bool sized = Code() == 0;
  if (sized && records == 1) ReadRecord(ScoreFile);
  uint16_t code = Checked();
  // A size that could not be found says nothing about the file; only a known
  // wrong size or a foreign header makes it be rebuilt, once its bytes are
  // kept.
  if (sized && !IsGameFile(records, ScoreFile)) {
    KeepForeignBytes();
    if (Checked() != 0) return Code();
    FreshScoreRecord();
    CreateScoreFile();
    code = Code();
  }
  return code;
}

}  // namespace

pc::RecordFile& DataFile() { return file; }

uint16_t ReadRecord(ScoreRecord& into) {
  ScoreBytes bytes{};
  file.Seek(0);
  if (Code() == 0) file.Read(bytes);
  if (Code() == 0) into = DecodeScoreRecord(bytes);
  return Code();
}

uint16_t KeepForeignBytes() {
  file.SaveCopy(kBackupName);
  return Code();
}

bool ScoreFileLoaded() { return loaded; }

void ForgetScoreFile() {
  file.Close();
  loaded = false;
}

void CreateScoreFile() {
  file.Rewrite(kScoreRecordSize);
  Checked();
  file.Write(EncodeScoreRecord(ScoreFile));
  Checked();
  file.Reset(kScoreRecordSize);
  Checked();
}

void LoadScoreFile() {
  loaded = false;
  file.Assign(kDataFileName);
  OpenOrCreate();
  // The check loop: each failed pass has shown its box; the next pass starts
  // the check over.
  while (CheckOnce() != 0) {
  }
  RememberFileRecord();
  loaded = true;
}

void SaveScoreFile() {
  ScoreFile.header = ExpectedHeader;
  RetryInErrorBox(RewriteScoreRecord);
}

}  // namespace zirbelot
