// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The announcement script (route number + "tp.csv"): CP932 text, one announcement per line,
// three comma-separated fields read as one stream (a line end separates fields as a comma does).
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace mdlM_Tape {

struct TapeLine {
  QString Text;
  int16_t StepFlag = 0;   // 1: speaking the line steps the fare data
  int16_t SoundFlag = 0;  // 1..3: which announcement sound the script asks for
  bool operator==(const TapeLine&) const = default;
};

struct ScriptError {
  enum class Reason { TypeMismatch, Overflow, PastEnd, TooManyRecords };
  Reason reason = Reason::PastEnd;
  int line = 0;   // 1-based line of the file where the field starts (the last field read, when
                  // the file ends before the field)
  int field = 0;  // 1 text, 2 step flag, 3 sound flag
  QString message() const;
};

struct ScriptReadResult {
  int count = 0;                     // lines counted in the first pass
  std::vector<TapeLine> lines;       // size count; records after a failure stay empty
  int recordsRead = 0;               // records completely read
  std::optional<ScriptError> error;  // set when the load fails while reading
  bool ok() const { return !error; }
};

// Lines as a whole-line reader counts them: every CR, LF or CR LF ends one, and a last line
// without an end counts too. A Ctrl-Z ends the text: nothing from it on is counted.
int countLines(const QByteArray& bytes);

// Both passes over the script's bytes.
ScriptReadResult readScript(const QByteArray& bytes);

// The script's bytes, one quoted text and its two flags a line, CR LF ends. The reader knows no
// escape for a quote inside a text, so one there becomes "”"; characters CP932 cannot hold
// become "?" and *ok is lowered.
QByteArray writeScript(const std::vector<TapeLine>& lines, bool* ok = nullptr);

}  // namespace mdlM_Tape
