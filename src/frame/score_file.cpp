// Not built yet.
#include "frame/score_file.h"

// Encoding and decoding ignore their arguments and return value-initialised results; ExitProgram
// passes its code to the platform's halt.
ScoreBytes EncodeScoreRecord(const ScoreRecord&) { return {}; }
ScoreRecord DecodeScoreRecord(std::span<const uint8_t, kScoreRecordSize>) { return {}; }
void FreshScoreRecord() {}
void CreateScoreFile() {}
void LoadScoreFile() {}
void SaveScoreFile() {}
void FileErrorBox(uint16_t) {}
#include "platform/program.h"
void ExitProgram(int code) { pc::Halt(code); }
void SaveAndRestoreOnSignal() {}
