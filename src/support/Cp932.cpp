// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace Cp932 {

namespace {

QString decodeWithConverter(const QByteArray& bytes) {
  thread_local QStringDecoder decoder("Shift_JIS", QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  decoder.resetState();
  return text;
}

// The converter's own answers for every single byte and every lead/trail pair, asked once.
// Opening and running the converter per stop name costs far more than the names themselves.
struct DecodeTable {
  static constexpr char16_t kInvalid = 0xFFFF;
  std::array<char16_t, 256> single{};
  std::array<bool, 256> lead{};
  std::vector<char16_t> pairs = std::vector<char16_t>(size_t(256) * 256, kInvalid);

  // The converter quietly gives U+001A for some bytes that are no character.
  bool validSingle(uchar b) const { return single[b] != kInvalid && (single[b] != 0x1A || b == 0x1A); }
  bool validPair(uchar l, uchar t) const {
    const char16_t c = pairs[size_t(l) * 256 + t];
    return c != kInvalid && c != 0x1A;
  }

  DecodeTable() {
    for (int b = 0; b < 256; ++b) {
      const bool isLead = isLeadByte(uchar(b));
      lead[size_t(b)] = isLead;
      if (isLead) continue;
      const QString one = decodeWithConverter(QByteArray(1, char(b)));
      single[size_t(b)] = (one.size() == 1 && one[0] != QChar(0xFFFD)) ? one[0].unicode() : kInvalid;
    }
    for (int l = 0; l < 256; ++l) {
      if (!lead[size_t(l)]) continue;
      for (int t = 0x40; t <= 0xFC; ++t) {
        const char pair[2] = {char(l), char(t)};
        const QString one = decodeWithConverter(QByteArray(pair, 2));
        if (one.size() == 1 && one[0] != QChar(0xFFFD)) pairs[size_t(l) * 256 + size_t(t)] = one[0].unicode();
      }
    }
  }
};

const DecodeTable& decodeTable() {
  static const DecodeTable table;
  return table;
}

}  // namespace

QString decode(const QByteArray& bytes) {
  if (bytes.isEmpty()) return {};
  const DecodeTable& table = decodeTable();
  QString text(bytes.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(text.data());
  qsizetype n = 0;
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size; ++i) {
    char16_t c;
    if (table.lead[p[i]]) {
      if (i + 1 >= size) return decodeWithConverter(bytes);
      c = table.pairs[size_t(p[i]) * 256 + p[i + 1]];
      ++i;
    } else {
      c = table.single[p[i]];
    }
    // Anything unusual is left to the converter, so invalid input decodes exactly as it does.
    if (c == DecodeTable::kInvalid) return decodeWithConverter(bytes);
    out[n++] = c;
  }
  text.truncate(n);
  return text;
}

qsizetype firstInvalid(const QByteArray& bytes) {
  const DecodeTable& table = decodeTable();
  const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (p[i] < 0x80) continue;  // ASCII, control characters included
    if (table.lead[p[i]]) {
      if (i + 1 >= bytes.size() || !table.validPair(p[i], p[i + 1])) return i;
      ++i;
    } else if (!table.validSingle(p[i])) {
      return i;
    }
  }
  return -1;
}

namespace {
// Characters of the JIS mapping whose Shift_JIS bytes the converter knows only under the code
// page's own forms (〜 and ～ are both 0x8160): written as those, as any Shift_JIS reader expects.
constexpr std::pair<char16_t, char16_t> kJisForms[] = {
    {0x301C, 0xFF5E},  // 〜 wave dash, 0x8160
    {0x2016, 0x2225},  // ‖ double vertical line, 0x8161
    {0x2212, 0xFF0D},  // − minus sign, 0x817C
    {0x00A2, 0xFFE0},  // ¢, 0x8191
    {0x00A3, 0xFFE1},  // £, 0x8192
    {0x00AC, 0xFFE2},  // ¬, 0x81CA
};

QString withCodePageForms(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    for (const auto& [jis, cp932] : kJisForms)
      if (c.unicode() == jis) c = QChar(cp932);
  return out;
}

bool hasJisForm(const QString& text) {
  for (QChar c : text)
    for (const auto& [jis, cp932] : kJisForms)
      if (c.unicode() == jis) return true;
  return false;
}
}  // namespace

QByteArray encode(const QString& source, bool* ok) {
  if (source.isEmpty()) {
    if (ok) *ok = true;
    return {};
  }
  const QString text = hasJisForm(source) ? withCodePageForms(source) : source;
  {
    // Fast path: the whole text at once. The converter marks substitutions as errors, and a
    // '?' it wrote for an unmappable character shows as an extra '?'.
    // Opened once: opening it costs more than a stop name's encoding. After a failure it is
    // opened again, as resetting does not clear what a bad text (a lone surrogate) leaves in it,
    // and the next text would be encoded differently.
    thread_local std::optional<QStringEncoder> whole;
    if (!whole) whole.emplace("Shift_JIS", QStringConverter::Flag::Stateless);
    QByteArray bytes = whole->encode(text);
    const bool failed = whole->hasError();
    if (failed)
      whole.reset();
    else
      whole->resetState();
    if (!failed && bytes.count('?') == text.count(u'?')) {
      if (ok) *ok = true;
      return bytes;
    }
  }
  // Some character has no CP932 form: encode one by one and substitute '?' ourselves, so
  // the result length stays predictable.
  QByteArray out;
  bool allOk = true;
  for (qsizetype i = 0; i < text.size(); ++i) {
    qsizetype len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
    QStringView ch = QStringView(text).mid(i, len);
    i += len - 1;
    if (ch.size() == 1 && ch.at(0).unicode() < 0x80) {
      out.append(char(ch.at(0).unicode()));
      continue;
    }
    QStringEncoder one("Shift_JIS", QStringConverter::Flag::Stateless);
    QByteArray bytes = one.encode(ch);
    if (one.hasError() || bytes.isEmpty() || bytes == "?") {
      allOk = false;
      out.append('?');
    } else {
      out.append(bytes);
    }
  }
  if (ok) *ok = allOk;
  return out;
}

bool canEncode(const QString& text) {
  bool ok = false;
  encode(text, &ok);
  return ok;
}

}  // namespace Cp932
