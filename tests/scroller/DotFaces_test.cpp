// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#include "scroller/BitmapFace.h"
#include "scroller/ChimeiCtl_B.h"
#include "scroller/Faces.h"
#include "scroller/GlyphCell.h"

namespace {

// Checks the dot-matrix faces against recorded 16 x 16 patterns, and BitmapFace against damaged
// files and a glyph that overhangs its cell. readFixture turns the recordings into Recorded
// entries; the comparison test prints each entry into one reused cell, samples the cell back into
// row bits and compares both sides as text art. gothicThenMinchoRun runs in a child process and
// reports through its exit code, because the faces and the list of opened font files belong to the
// whole process.
struct Recorded {
  GlyphFace face;
  bool bold;
  int ox, oy;
  QString text;
  GlyphCell::Dots dots{};
};

// An entry is a header line followed by 16 dot rows. Comments and blank lines are skipped only
// between entries, never inside the rows.
std::vector<Recorded> readFixture(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  QTextStream in(&file);
  std::vector<Recorded> entries;
  while (!in.atEnd()) {
    const QString head = in.readLine();
    if (head.startsWith("//") || head.isEmpty()) continue;
    const QStringList f = head.split(' ');
    // A header such as "gothic 1 0 0 A B" gives face, bold, ox and oy; the rest is joined again
    // with spaces, so a text with a space survives. The header needs at least four fields.
    Recorded r{f[0] == "gothic" ? GlyphFace::Gothic : GlyphFace::Mincho, f[1] == "1", f[2].toInt(),
               f[3].toInt(), f.mid(4).join(' ')};
    for (int j = 0; j < 16; ++j) {
      const QString row = in.readLine();
      // Column i becomes bit i, so a '#' in column 3 sets 0x0008. A short row leaves its remaining
      // columns blank.
      for (int i = 0; i < 16 && i < row.size(); ++i)
        if (row[i] == '#') r.dots[size_t(j)] |= uint16_t(1u << i);
    }
    entries.push_back(r);
  }
  return entries;
}

// Both sides of a comparison go through this, so a failure prints two pictures instead of 16
// numbers.
std::string art(const GlyphCell::Dots& d) {
  std::string s;
  for (int j = 0; j < 16; ++j) {
    for (int i = 0; i < 16; ++i) s += GlyphCell::lit(d, i, j) ? '#' : '.';
    s += '\n';
  }
  return s;
}

// Shows names in FontMode 0, then in 1 and 0 again; the exit code has a bit per fault.
int gothicThenMinchoRun() {
  auto opened = [](const char* name) {
    int n = 0;
    // The ".pcf" is part of the prefix; without it "shnmk16" would also count shnmk16min.
    for (const QString& path : Faces::openedFontFiles())
      n += QFileInfo(path).fileName().startsWith(name + QStringLiteral(".pcf"));
    return n;
  };
  ChimeiCtl_B ctl;
  for (const QString& name : {QStringLiteral("駅前ｶﾀAB丨"), QStringLiteral("市役所前駅東口")})
    ctl.SetChimei(name);
  int code = 0;
  // Bits add up, so an exit code of 5 means the first and the third check failed.
  if (opened("shnmk16") != 1 || opened("shnmk16min") != 0) code |= 1;
  ctl.setFontMode(1);
  ctl.SetChimei(QStringLiteral("駅前ｶﾀAB"));
  ctl.setFontMode(0);
  ctl.SetChimei(QStringLiteral("駅前ｶﾀAB"));
  // Going back to mode 0 must reuse the Gothic face: a second opening would count 2 here.
  if (opened("shnmk16") != 1 || opened("shnmk16min") != 1) code |= 2;
  // Every file once, whichever face asks.
  const QStringList files = Faces::openedFontFiles();
  if (QSet<QString>(files.begin(), files.end()).size() != files.size()) code |= 4;
  std::fprintf(stderr, "opened: %s\n", qPrintable(files.join(' ')));
  // std::_Exit flushes no streams, and the parent matches "opened: " in this output.
  std::fflush(stderr);
  return code;
}

}  // namespace

TEST(DotFaces, DrawTheRecordedDotsOfEveryFace) {
  const auto entries = readFixture(QStringLiteral(ZIR4_TEST_DATA "/scroller/fixtures/dot-faces.txt"));
  // A missing fixture gives an empty list, with which the loop below would pass without comparing
  // anything.
  ASSERT_GT(entries.size(), 30u);
  QImage cell = GlyphCell::makeCell();
  for (const Recorded& r : entries) {
    // The cell is not cleared between entries, so print has to remove the previous glyph itself;
    // leftovers would show up as extra dots.
    Faces::dotFace(r.face).print(cell, r.text, r.ox, r.oy, r.bold);
    const GlyphCell::Dots dots = GlyphCell::sample(cell);
    EXPECT_EQ(art(dots), art(r.dots)) << (r.face == GlyphFace::Gothic ? "gothic " : "mincho ")
                                      << r.text.toStdString() << (r.bold ? " bold" : "");
  }
}

TEST(DotFaces, AGothicRunNeverOpensTheMinchoFace) {
  // A fresh process: the faces are built once per run.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(gothicThenMinchoRun()), ::testing::ExitedWithCode(0), "opened: ");
}

TEST(BitmapFace, DamagedFilesAreRefusedWithAReason) {
  QFile real(QStringLiteral("/usr/share/fonts/X11/misc/shnm8x16r.pcf.gz"));
  if (!real.open(QIODevice::ReadOnly)) GTEST_SKIP() << "xfonts-shinonome is not installed";
  const QByteArray packed = real.readAll();
  QTemporaryDir dir;
  auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return f.fileName();
  };
  const auto good = BitmapFace::open(write("good.pcf.gz", packed));
  ASSERT_TRUE(good);
  EXPECT_TRUE(good->has('A'));
  EXPECT_FALSE(good->has(0x2422));

  // A gzip file ends with its unpacked length in four little-endian bytes, so the last byte is the
  // highest one.
  QByteArray lying = packed;
  lying[lying.size() - 1] = char(0x7F);  // a trailer that claims 2 GiB
  const QByteArray cases[] = {packed.left(packed.size() / 2), lying, QByteArray("not a face"), QByteArray()};
  for (const QByteArray& bytes : cases) {
    // A fresh string for each case, so a reason left by the previous case cannot satisfy the
    // check.
    QString error;
    EXPECT_FALSE(BitmapFace::open(write("bad.pcf.gz", bytes), &error)) << bytes.size();
    EXPECT_FALSE(error.isEmpty()) << bytes.size();
  }
  QString error;
  EXPECT_FALSE(BitmapFace::open("/nonexistent/face.pcf.gz", &error));
  EXPECT_FALSE(error.isEmpty());
}

TEST(BitmapFace, GlyphKeepsItsBearingAndNothingIsWrittenPastTheCell) {
  // Its glyph A: 2 x 3 dots, 3 dots right of the pen, its last row 2 below the baseline.
  const auto face = BitmapFace::open(QStringLiteral(ZIR4_TEST_DATA "/scroller/fixtures/bearing.pcf"));
  ASSERT_TRUE(face);
  constexpr int kSize = 16;
  // The cell's rows inside a larger buffer: the row below it must stay untouched.
  std::vector<QRgb> buffer(size_t(kSize * (kSize + 1)), qRgb(255, 255, 255));
  // The image works directly on the buffer without copying it, with a stride of 16 four-byte
  // pixels.
  QImage cell(reinterpret_cast<uchar*>(buffer.data()), kSize, kSize, kSize * 4, QImage::Format_RGB32);
  // Its rows land on 14, 15 and 16: the last is one below the cell.
  EXPECT_EQ(face->draw(cell, 'A', 0, 15), 8);
  QStringList rows;
  // y runs up to 16, the guard row after the cell: its first pixel is buffer[256].
  for (int y = 13; y <= kSize; ++y) {
    QString row;
    for (int x = 0; x < 6; ++x) row += buffer[size_t(y * kSize + x)] == qRgb(0, 0, 0) ? '#' : '.';
    rows << row;
  }
  EXPECT_EQ(rows.join('|'), QStringLiteral("......|...##.|...#..|......"));
  // A cell of its own, where a sanitizer sees any write past its end.
  QImage own(kSize, kSize, QImage::Format_RGB32);
  own.fill(Qt::white);
  face->draw(own, 'A', 0, 15);
  EXPECT_EQ(own.pixel(3, 15), qRgb(0, 0, 0));
}
