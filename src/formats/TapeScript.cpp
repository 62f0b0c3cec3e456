// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/TapeScript.h"

#include <QCoreApplication>
#include <cmath>

#include "support/Cp932.h"

namespace mdlM_Tape {
namespace {

constexpr char kEndOfFileMark = 0x1A;  // old editors end text files with Ctrl-Z

bool isLineEnd(QChar c) { return c == '\r' || c == '\n'; }
bool isBlank(QChar c) { return c == ' ' || c == '\t'; }

// Reads fields the way a comma-separated input statement does.
class FieldReader {
 public:
  explicit FieldReader(const QString& text) : m_s(text), m_end(text.size()) {}

  // Only blanks and line ends are left: a trailing empty line is no further record.
  bool atEnd() const {
    for (qsizetype i = m_i; i < m_end; ++i)
      if (!isBlank(m_s[i]) && !isLineEnd(m_s[i])) return false;
    return true;
  }
  int line() const { return m_line; }

  // Next raw field; false when the file ends where a field should start.
  bool next(QString& out) {
    while (m_i < m_end && isBlank(m_s[m_i])) ++m_i;
    if (m_i >= m_end) {
      // No field: the line of the last one read stays, as the end is a line end after it.
      if (!m_afterComma) return false;
      m_afterComma = false;
      m_fieldLine = m_line;
      out.clear();
      return true;
    }
    m_fieldLine = m_line;
    if (m_s[m_i] == '"') {
      const qsizetype start = ++m_i;
      while (m_i < m_end && m_s[m_i] != '"') step();
      out = m_s.mid(start, m_i - start);
      if (m_i < m_end) ++m_i;  // closing quote
      // Anything between the closing quote and the delimiter is dropped.
      while (m_i < m_end && m_s[m_i] != ',' && !isLineEnd(m_s[m_i])) ++m_i;
    } else {
      const qsizetype start = m_i;
      while (m_i < m_end && m_s[m_i] != ',' && !isLineEnd(m_s[m_i])) ++m_i;
      out = m_s.mid(start, m_i - start);
      while (!out.isEmpty() && isBlank(out.back())) out.chop(1);
    }
    consumeDelimiter();
    return true;
  }
  // The line where the last field read starts.
  int fieldLine() const { return m_fieldLine; }

 private:
  void step() {
    if (m_s[m_i] == '\n' || (m_s[m_i] == '\r' && (m_i + 1 >= m_end || m_s[m_i + 1] != '\n'))) ++m_line;
    ++m_i;
  }
  void consumeDelimiter() {
    m_afterComma = false;
    if (m_i >= m_end) return;
    if (m_s[m_i] == ',') {
      ++m_i;
      m_afterComma = true;
    } else if (m_s[m_i] == '\r') {
      ++m_i;
      if (m_i < m_end && m_s[m_i] == '\n') ++m_i;
      ++m_line;
    } else if (m_s[m_i] == '\n') {
      ++m_i;
      ++m_line;
    }
  }

  const QString& m_s;
  qsizetype m_end = 0;
  qsizetype m_i = 0;
  int m_line = 1;
  int m_fieldLine = 1;
  bool m_afterComma = false;
};

// A 16-bit integer field: empty is 0, fractions round half to even, as a numeric input does.
std::optional<ScriptError::Reason> toInt16(const QString& field, int16_t& out) {
  const QString t = field.trimmed();
  if (t.isEmpty()) {
    out = 0;
    return std::nullopt;
  }
  for (QChar c : t)
    if (!(c.isDigit() && c.unicode() < 128) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E')
      return ScriptError::Reason::TypeMismatch;
  bool ok = false;
  const double v = t.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return ScriptError::Reason::TypeMismatch;
  const double r = std::nearbyint(v);  // default rounding mode: half to even
  if (r < -32768.0 || r > 32767.0) return ScriptError::Reason::Overflow;
  out = static_cast<int16_t>(r);
  return std::nullopt;
}

}  // namespace

QString ScriptError::message() const {
  QString what;
  switch (reason) {
    case Reason::TypeMismatch:
      what = QCoreApplication::translate("mdlM_Tape", "数値ではありません");
      break;
    case Reason::Overflow:
      what = QCoreApplication::translate("mdlM_Tape", "数値が -32768～32767 の範囲外です");
      break;
    case Reason::PastEnd:
      what = QCoreApplication::translate("mdlM_Tape", "項目が足りないままファイルが終わりました");
      break;
    case Reason::TooManyRecords:
      what = QCoreApplication::translate("mdlM_Tape", "行数より多くの放送データがあります");
      break;
  }
  return QCoreApplication::translate("mdlM_Tape", "%1 行目, 項目 %2: %3").arg(line).arg(field).arg(what);
}

int countLines(const QByteArray& bytes) {
  int count = 0;
  bool pending = false;  // characters since the last line end
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == kEndOfFileMark) break;
    if (c == '\r' || c == '\n') {
      ++count;
      pending = false;
      if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      pending = true;
    }
  }
  return count + (pending ? 1 : 0);
}

ScriptReadResult readScript(const QByteArray& bytes) {
  ScriptReadResult result;
  result.count = countLines(bytes);
  result.lines.assign(size_t(result.count), TapeLine{});

  // The mark is cut from the bytes: the decoder may map it to another control character.
  const qsizetype mark = bytes.indexOf(kEndOfFileMark);
  const QString text = Cp932::decode(mark < 0 ? bytes : bytes.left(mark));
  FieldReader reader(text);
  int position = 0;
  auto fail = [&](ScriptError::Reason reason, int field, int line) {
    result.error = ScriptError{reason, line, field};
    return result;
  };
  while (!reader.atEnd()) {
    ++position;
    if (position > result.count) return fail(ScriptError::Reason::TooManyRecords, 1, reader.line());
    TapeLine& record = result.lines[size_t(position - 1)];
    QString field;
    if (!reader.next(field)) return fail(ScriptError::Reason::PastEnd, 1, reader.fieldLine());
    record.Text = field;
    for (int f = 2; f <= 3; ++f) {
      if (!reader.next(field)) return fail(ScriptError::Reason::PastEnd, f, reader.fieldLine());
      int16_t value = 0;
      if (auto bad = toInt16(field, value)) return fail(*bad, f, reader.fieldLine());
      (f == 2 ? record.StepFlag : record.SoundFlag) = value;
    }
    ++result.recordsRead;
  }
  return result;
}

QByteArray writeScript(const std::vector<TapeLine>& lines, bool* ok) {
  QString text;
  for (const TapeLine& line : lines) {
    QString t = line.Text;
    t.replace(u'"', QChar(0x201D));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    text += u'"' + t + QStringLiteral("\",") + QString::number(line.StepFlag) + u',' +
            QString::number(line.SoundFlag) + QStringLiteral("\r\n");
  }
  return Cp932::encode(text, ok);
}

}  // namespace mdlM_Tape
