// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QtEndian>

#include "settings/mdlIniIo.h"
#include "support/Cp932.h"

namespace mdlIniIo {
namespace {

// The longest text an int16 count can describe.
constexpr qsizetype kMaxText = 0x7FFF;

// Turns the settings records into one run of bytes and back. Fields carry no tag or name, so a
// field is known only by its place: encode() and decode() must walk the same order with the same
// widths, and a change to one needs the same change in the other. Values are appended by the
// writer and taken off by a reader that checks the remaining length first. A short or malformed
// input leaves the reader as an exception, which decode() turns into an empty result.
class Writer {
 public:
  void i16(int16_t v) {
    char b[2];
    qToLittleEndian(v, b);
    m_out.append(b, 2);
  }
  void i32(int32_t v) {
    char b[4];
    qToLittleEndian(v, b);
    m_out.append(b, 4);
  }
  void colour(Colour c) { i32(int32_t(c)); }
  // Selected is stored as -1, but decoding accepts any non-zero value as selected.
  void option(bool selected) { i16(selected ? -1 : 0); }
  void text(const QString& s) {
    QByteArray bytes = Cp932::encode(s);
    if (bytes.size() > kMaxText) {
      // Cut at a character boundary so the stored text stays decodable.
      qsizetype end = 0;
      // With 16384 two-byte characters (32768 bytes), end stops at 32766, because one more
      // character would pass 32767; the stored text is then one byte under the limit.
      while (end < bytes.size()) {
        qsizetype len = Cp932::isLeadByte(uchar(bytes[end])) ? 2 : 1;
        if (end + len > kMaxText) break;
        end += len;
      }
      bytes.truncate(end);
    }
    // The cast cannot overflow, since the bytes were cut to at most 32767 above.
    i16(int16_t(bytes.size()));
    m_out.append(bytes);
  }
  // Moves the buffer out, so it belongs after the last append.
  QByteArray take() { return std::move(m_out); }

 private:
  QByteArray m_out;
};

// Thrown by the reader and caught in decode(), which copies both members into the caller's
// DecodeError.
struct Truncated {
  qsizetype offset;
  QString reason;
};

class Reader {
 public:
  // Keeps a reference, not a copy: the byte array must outlive the reader.
  explicit Reader(const QByteArray& bytes) : m_bytes(bytes) {}

  int16_t i16() {
    // Checked before the read, so a failure leaves the position at the start of the item and
    // reports that offset.
    need(2, QCoreApplication::translate("mdlIniIo", "ファイルが 16 ビットの項目の途中で終わっています"));
    int16_t v = qFromLittleEndian<int16_t>(m_bytes.constData() + m_pos);
    m_pos += 2;
    return v;
  }
  int32_t i32() {
    need(4, QCoreApplication::translate("mdlIniIo", "ファイルが 32 ビットの項目の途中で終わっています"));
    int32_t v = qFromLittleEndian<int32_t>(m_bytes.constData() + m_pos);
    m_pos += 4;
    return v;
  }
  Colour colour() { return Colour(uint32_t(i32())); }
  QString text() {
    // Remembers where the count starts, since i16() moves on. A negative length is reported at the
    // count, an overrun at the first byte of the text.
    qsizetype at = m_pos;
    int16_t n = i16();
    if (n < 0)
      throw Truncated{at, QCoreApplication::translate("mdlIniIo", "文字列の長さが負の値 %1 です").arg(n)};
    need(n,
         QCoreApplication::translate("mdlIniIo", "%1 バイトの文字列がファイルの終わりを越えています").arg(n));
    QString s = Cp932::decode(m_bytes.mid(m_pos, n));
    m_pos += n;
    return s;
  }
  qsizetype pos() const { return m_pos; }

 private:
  void need(qsizetype n, const QString& reason) const {
    // Compares with what is left: at position 8 of 10 bytes, a need of 4 exceeds 2 and throws. As
    // each advance follows this check, the position never passes the end.
    if (n > m_bytes.size() - m_pos) throw Truncated{m_pos, reason};
  }
  const QByteArray& m_bytes;
  qsizetype m_pos = 0;
};

// Setting an option button as the dialog does: selecting one deselects its group.
void setOption(OptionSettings& s, OptionArray array, int index, int16_t stored) {
  if (stored != 0) {
    s.select(array, index);
    return;
  }
  // These writes have no bounds check, so index must be valid for its array; decode() passes only
  // fixed indices. Clearing can leave a group with no button selected.
  switch (array) {
    case OptionArray::Option2:
      s.Option2[index] = false;
      break;
    case OptionArray::Option3:
      s.Option3[index] = false;
      break;
    case OptionArray::Option4:
      s.Option4[index] = false;
      break;
    case OptionArray::Option6:
      s.Option6[index] = false;
      break;
    case OptionArray::Option7:
      s.Option7[index] = false;
      break;
  }
}

// File order of the option buttons in blocks 2, 5 and 6.
constexpr int kBlock2Options[] = {0, 1, 7, 6, 3, 2, 4, 5};

}  // namespace

QByteArray encode(const IniRecords& r) {
  const OptionSettings& o = r.options;
  Writer w;
  // Block 1
  w.text(o.Text2[0]);
  w.text(o.Text2[1]);
  // Block 2
  w.i16(o.Check1);
  for (Colour c : o.Command5) w.colour(c);
  w.i16(o.Combo2);
  w.i16(o.Check2);
  // Option3 is written in the table's order, not by index; decode() uses the same table.
  for (int i : kBlock2Options) w.option(o.Option3[i]);
  for (const QString& s : o.txtSelectPanel) w.text(s);
  // Block 3
  for (Colour c : o.Command8) w.colour(c);
  w.i16(o.Check3[0]);
  w.i16(o.Combo4[0]);
  // Check3[4] comes second and has no Combo4 entry beside it, and Combo4[4] precedes Combo4[3].
  // Sorting these by index would swap settings in existing files.
  w.i16(o.Check3[4]);
  w.i16(o.Check3[1]);
  w.i16(o.Combo4[1]);
  w.i16(o.Check3[2]);
  w.i16(o.Combo4[2]);
  w.i16(o.Check3[3]);
  w.i16(o.Combo4[4]);
  w.i16(o.Combo4[3]);
  // Block 4
  w.colour(o.Command9[0]);
  w.colour(o.Command9[1]);
  w.i16(o.Combo3);
  w.i16(o.Check4);
  // Block 5
  w.text(o.txtSelectSound[0]);
  w.text(o.txtSelectSound[1]);
  w.option(o.Option2[0]);
  w.option(o.Option2[1]);
  w.option(o.Option6[0]);
  w.option(o.Option6[1]);
  // The sound texts are stored as 0, 1, 7, 8 to 10, then 3 to 6. Entry 2 is not written, so it
  // decodes to its default.
  w.text(o.txtSelectSound[7]);
  w.i16(o.Combo1);
  for (int i = 8; i <= 10; ++i) w.text(o.txtSelectSound[i]);
  w.option(o.Option2[2]);
  w.option(o.Option2[3]);
  w.option(o.Option7[0]);
  w.option(o.Option7[1]);
  for (int i = 3; i <= 6; ++i) w.text(o.txtSelectSound[i]);
  // Block 6
  w.i16(o.chkUseSeiriPrev);
  w.text(o.txtSeiriPlgDir);
  for (bool b : o.Option4) w.option(b);
  w.text(o.Label10);
  // Block 7
  w.i16(r.ctrl.nInputFrame);
  w.i32(r.ctrl.HScroll1[0]);
  w.i32(r.ctrl.HScroll1[1]);
  w.i16(r.ctrl.Check2);
  w.i16(r.ctrl.Check4);
  w.i32(r.ctrl.left);
  w.i32(r.ctrl.top);
  // Block 8
  w.i32(r.form.left);
  w.i32(r.form.top);
  // Block 9
  for (uint32_t c : o.CustColors) w.colour(c);
  // Block 10: always the real count, whatever was read.
  w.i16(kDegitParts);
  // Block 11
  for (const DegitPartInfo& d : r.degit) {
    // Three 16-bit values make 6 bytes a record, 192 for the 32 records.
    w.i16(d.Shift);
    w.i16(d.ZeroMode);
    w.i16(d.FillZero);
  }
  return w.take();
}

std::optional<IniRecords> decode(const QByteArray& bytes, DecodeError* error) {
  // Starts from the defaults, which remain in any field the layout does not set.
  IniRecords r;
  OptionSettings& o = r.options;
  Reader in(bytes);
  try {
    // Block 1
    o.Text2[0] = in.text();
    o.Text2[1] = in.text();
    // Block 2
    o.Check1 = in.i16();
    for (Colour& c : o.Command5) c = in.colour();
    o.Combo2 = in.i16();
    o.Check2 = in.i16();
    // Order matters when a file marks both buttons of a pair: the later one read wins, as
    // selecting it clears the earlier.
    for (int i : kBlock2Options) setOption(o, OptionArray::Option3, i, in.i16());
    for (QString& s : o.txtSelectPanel) s = in.text();
    // Block 3
    for (Colour& c : o.Command8) c = in.colour();
    o.Check3[0] = in.i16();
    o.Combo4[0] = in.i16();
    o.Check3[4] = in.i16();
    o.Check3[1] = in.i16();
    o.Combo4[1] = in.i16();
    o.Check3[2] = in.i16();
    o.Combo4[2] = in.i16();
    o.Check3[3] = in.i16();
    o.Combo4[4] = in.i16();
    o.Combo4[3] = in.i16();
    // Block 4
    o.Command9[0] = in.colour();
    o.Command9[1] = in.colour();
    o.Combo3 = in.i16();
    o.Check4 = in.i16();
    // Block 5
    o.txtSelectSound[0] = in.text();
    o.txtSelectSound[1] = in.text();
    setOption(o, OptionArray::Option2, 0, in.i16());
    setOption(o, OptionArray::Option2, 1, in.i16());
    setOption(o, OptionArray::Option6, 0, in.i16());
    setOption(o, OptionArray::Option6, 1, in.i16());
    o.txtSelectSound[7] = in.text();
    o.Combo1 = in.i16();
    for (int i = 8; i <= 10; ++i) o.txtSelectSound[i] = in.text();
    setOption(o, OptionArray::Option2, 2, in.i16());
    setOption(o, OptionArray::Option2, 3, in.i16());
    setOption(o, OptionArray::Option7, 0, in.i16());
    setOption(o, OptionArray::Option7, 1, in.i16());
    for (int i = 3; i <= 6; ++i) o.txtSelectSound[i] = in.text();
    // Block 6
    o.chkUseSeiriPrev = in.i16();
    o.txtSeiriPlgDir = in.text();
    // Stored -1, -1, 0 ends as false, true, false: the second selection clears the first, and the
    // final 0 clears only its own button.
    for (int i = 0; i < 3; ++i) setOption(o, OptionArray::Option4, i, in.i16());
    o.Label10 = in.text();
    // Block 7
    r.ctrl.nInputFrame = in.i16();
    r.ctrl.HScroll1[0] = in.i32();
    r.ctrl.HScroll1[1] = in.i32();
    r.ctrl.Check2 = in.i16();
    r.ctrl.Check4 = in.i16();
    r.ctrl.left = in.i32();
    r.ctrl.top = in.i32();
    // Block 8
    r.form.left = in.i32();
    r.form.top = in.i32();
    // Block 9
    for (uint32_t& c : o.CustColors) c = uint32_t(in.i32());
    // Block 10 is read and not used: there are always 32 records.
    r.degitCount = in.i16();
    // Block 11
    for (DegitPartInfo& d : r.degit) {
      d.Shift = in.i16();
      d.ZeroMode = in.i16();
      d.FillZero = in.i16();
    }
  } catch (const Truncated& t) {
    // The partly filled records are dropped, so the caller gets everything or nothing; error may
    // be null.
    if (error) *error = DecodeError{t.offset, t.reason};
    return std::nullopt;
  }
  // Values are not range-checked here; SetOptionInfo() does that for the option blocks. Bytes
  // after block 11 are not looked at.
  return r;
}

}  // namespace mdlIniIo
