// Saving into a data file that other games may share (in the same directory,
// through links, on a network share): under the file's lock the file is read
// again and this run's new honour-list entries are entered into the lists
// found there, so that no game's entries are lost.
#include "data_file/shared_save.h"

#include "data_file/honour_merge.h"
#include "data_file/score_file.h"
#include "data_file/score_record.h"

namespace zirbelot {

namespace {

// The record as this game last read it from the file or wrote it there.
ScoreRecord seen;

// The record to write: the file's lists with this run's new entries, or this
// game's whole record when the file holds no record of the game (its bytes
// kept first). Returns the code of the first step that fails.
uint16_t RecordToWrite(ScoreRecord& out) {
  pc::RecordFile& file = DataFile();
  uint32_t records = file.Size();
  if (file.LastError() != 0) return file.LastError();
  if (records == 1) {
    if (uint16_t code = ReadRecord(out); code != 0) return code;
  }
  if (IsGameFile(records, out)) {
    MergeNewEntries(out, seen, ScoreFile);
    out.header = ScoreFile.header;
    out.keyMap = ScoreFile.keyMap;
  } else {
    if (uint16_t code = KeepForeignBytes(); code != 0) return code;
    out = ScoreFile;
  }
  return 0;
}

uint16_t WriteLocked() {
  ScoreRecord record;
  if (uint16_t code = RecordToWrite(record); code != 0) return code;
  pc::RecordFile& file = DataFile();
  file.Seek(0);
  if (file.LastError() == 0) file.Write(EncodeScoreRecord(record));
  if (file.LastError() == 0) {
    ScoreFile = record;
    seen = record;
  }
  return file.LastError();
}

}  // namespace

uint16_t RewriteScoreRecord() {
  pc::RecordFile& file = DataFile();
  file.ResetOrCreate(kScoreRecordSize);
  if (file.LastError() == 0) file.Lock();
  if (file.LastError() != 0) return file.LastError();
  file.RemoveLeftovers();
  uint16_t code = WriteLocked();
  file.Unlock();
  return code;
}

void RememberFileRecord() { seen = ScoreFile; }

}  // namespace zirbelot
