// SPDX-License-Identifier: GPL-3.0-or-later
#include "ticket/Ticket.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace TicketPlugin;

namespace {

// Exercises ticket plug-ins from the file to the drawn pixels: the library calls on good and bad
// paths, the expansion of placeholders, the drawing of items, and the keeping of a plug-in already
// read. Small plug-ins are put together as JSON by doc, parsed, and painted by render into an
// image whose pixels are then examined. The sample files serve where a real path is needed. The
// reading tests count file reads, and the last one does so on the keeper shared by the program.
const QString kPlain = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/plain_ticket.4SP");
const QString kBarcode = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/barcode_ticket.4SP");

// The first argument goes inside the info object's braces and the second straight after them, so
// the second has to begin with its own comma.
QByteArray doc(const QByteArray& info, const QByteArray& rest = {}) {
  return R"({"format": "Zir4 ticket plug-in", "version": 1, "info": {)" + info + "}" + rest + "}";
}
const QByteArray kSize = R"("previewWidth": 40, "previewHeight": 30)";

// The image has the plug-in's preview size, so an item's coordinates can be read back as pixel
// coordinates. It is filled first because a new QImage has undefined pixels, which would upset
// both the search for ink and the comparison of two images.
QImage render(const Plugin& p, const Ticket& t) {
  QImage img(p.info.previewWidth, p.info.previewHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter painter(&img);
  draw(p, painter, t);
  return img;
}

}  // namespace

TEST(TicketPlugin, LibraryCallsReportNothingForFilesThatAreNoPlugin) {
  QTemporaryDir dir;
  const QString junk = dir.filePath("junk.4SP");
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("MZ\x90\0 not a plug-in");
  f.close();
  // Four ways to be no plug-in: an empty path, a missing file, a file with other contents and a
  // folder. In each case the call reports 0 and the widgets keep what they had.
  for (const QString& path : {QString(), dir.filePath("missing.4SP"), junk, dir.path()}) {
    PlgInfo info;
    EXPECT_EQ(GetPlgInfo(path, info), 0) << path.toStdString();
    QPlainTextEdit notes("kept");
    SetPlgComment(path, &notes);
    EXPECT_EQ(notes.toPlainText(), "kept");
    QComboBox list;
    SetCorpAddList(path, &list);
    EXPECT_EQ(list.count(), 0);
  }
}

TEST(TicketPlugin, LibraryCallsFillInfoNotesAndAddCompanies) {
  PlgInfo info;
  EXPECT_NE(GetPlgInfo(kBarcode, info), 0);
  EXPECT_EQ(info.highestRoute, 999);
  QPlainTextEdit notes("old");
  SetPlgComment(kBarcode, &notes);
  EXPECT_TRUE(notes.toPlainText().startsWith("バーコード付き整理券"));
  QComboBox list;
  list.addItem("earlier");
  SetCorpAddList(kBarcode, &list);  // adds; emptying the list is the caller's choice
  // One entry from before and the three companies of the sample make four, so the added names
  // stand at 1 to 3.
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.itemText(1), "さくら台バス");
  EXPECT_EQ(list.itemText(3), "みどり野交通");
}

TEST(TicketPlugin, PlaceholdersExpand) {
  Plugin p;
  p.companies = {"甲バス", "乙バス"};
  // In order: stop name, date, time, route 12, ticket 7, stop 3 and company 1. Companies count
  // from 0, so 1 is the second name.
  const Ticket t{"駅前", "03-04-2025", "09:05:07", 12, 7, 3, 1};
  struct Case {
    const char* templ;
    const char* want;
  };
  // A number after the colon is the least width, filled with zeros: route 12 at width 4 gives
  // 0012. A doubled brace stands for a single one, so "{{stop}}" comes out as the word in braces
  // and not as the stop's name.
  const Case cases[] = {
      {"{stop}/{date}/{time}", "駅前/03-04-2025/09:05:07"},
      {"{route:4}-{ticket:3}-{stopNo}", "0012-007-3"},
      {"{route}", "12"},
      {"{company}", "乙バス"},
      {"{{stop}} {{", "{stop} {"},
      {"no placeholders", "no placeholders"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(expand(QString::fromUtf8(c.templ), p, t), QString::fromUtf8(c.want)) << c.templ;
  // The date's parts, from either form of the date, whichever order the form has.
  const struct {
    const char* date;
    const char* want;
  } dates[] = {
      {"03-04-2025", "2025年3月4日 03/04 09:05"},
      {"12-31-1999", "1999年12月31日 12/31 09:05"},
      {"2026/07/09", "2026年7月9日 07/09 09:05"},
      {"20260709", "年月日 / 09:05"},  // no form the parts can be taken from
  };
  // With dashes the month comes first, with slashes the year: 03-04-2025 is 4 March. A date
  // without separators gives empty parts, and these are not filled with zeros even at width 2. The
  // hour and minute come from the time and are unaffected.
  for (const auto& d : dates) {
    Ticket dated = t;
    dated.date = QString::fromUtf8(d.date);
    EXPECT_EQ(
        expand(QString::fromUtf8("{year}年{month}月{day}日 {month:2}/{day:2} {hour:2}:{minute:2}"), p, dated),
        QString::fromUtf8(d.want))
        << d.date;
  }
  EXPECT_EQ(companyName(p, -1), "甲バス");  // nothing chosen: the first name
  EXPECT_EQ(companyName(p, 5), "甲バス");
  // With no companies there is no first name to fall back on, so the result is empty.
  EXPECT_EQ(companyName(Plugin{}, 0), "");
}

TEST(TicketPlugin, DrawsItemsAtTheOrigin) {
  auto p = parse(doc(kSize, R"(, "paper": "#ffff00", "items": [
      {"type": "box", "x": 0, "y": 0, "w": 10, "h": 10, "width": 0, "fill": "#0000ff"},
      {"type": "line", "x": 0, "y": 20, "x2": 39, "y2": 20, "colour": "#ff0000"},
      {"type": "barcode", "x": 20, "y": 0, "w": 20, "h": 10, "symbology": "ean13", "data": "not digits"}])"));
  ASSERT_TRUE(p);
  QImage img = render(*p, {});
  // The points are chosen to meet one item each: (5,5) lies inside the 10 by 10 box, (20,20) on
  // the line, (15,25) clear of the items, and (20,5) on the left edge of the barcode's box.
  EXPECT_EQ(img.pixelColor(5, 5), QColor("#0000ff"));
  EXPECT_EQ(img.pixelColor(20, 20), QColor("#ff0000"));
  EXPECT_EQ(img.pixelColor(15, 25), QColor("#ffff00"));  // the paper
  EXPECT_EQ(img.pixelColor(20, 5), QColor(Qt::red));     // refused barcode data: a crossed red box
}

TEST(TicketPlugin, AFittedTextShrinksIntoItsBox) {
  // The item is left open at its end so that the two plug-ins differ only in the fit setting.
  const QByteArray item =
      R"(, "items": [{"type": "text", "x": 0, "y": 0, "w": 40, "size": 28, "text": "{stop}")";
  auto fitted = parse(doc(kSize, item + R"(, "fit": true}])"));
  auto plain = parse(doc(kSize, item + "}]"));
  ASSERT_TRUE(fitted && plain);
  Ticket t;
  t.stopName = "県立みなと台高校前";
  // Gives the lowest row holding a pixel darker than mid grey, or -1 for an image without ink.
  auto inkBottom = [](const QImage& img) {
    int bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) bottom = y;
    return bottom;
  };
  // Unfitted, the name is cut at the box; fitted, it is drawn whole in a smaller size.
  const int fittedBottom = inkBottom(render(*fitted, t));
  // A text that was not drawn at all would give -1 and satisfy the comparison below, so ink is
  // required first.
  EXPECT_GT(fittedBottom, 0);
  EXPECT_LT(fittedBottom, inkBottom(render(*plain, t)) / 2);
  t.stopName = "前";  // fits already: the size stays
  // Equal images show more than an equal height: fitting changed neither the size nor the place.
  EXPECT_EQ(render(*fitted, t), render(*plain, t));
}

TEST(TicketPlugin, BarcodesFollowTheTicketData) {
  auto p = parse(doc(kSize, R"(, "items": [
      {"type": "barcode", "x": 0, "y": 0, "w": 40, "h": 30, "symbology": "code128", "data": "{stopNo:3}"}])"));
  ASSERT_TRUE(p);
  Ticket a, b;
  a.stop = 1;
  b.stop = 2;
  QImage ia = render(*p, a), ib = render(*p, b);
  int dark = 0;
  // Counts the dark pixels along the middle row. The bounds of 5 and 35 out of 40 rule out an
  // empty picture and a solid block; bars and gaps lie between.
  for (int x = 0; x < 40; ++x) dark += qGray(ia.pixel(x, 15)) < 128;
  EXPECT_GT(dark, 5);
  EXPECT_LT(dark, 35);
  // The stops expand to 001 and 002, so the bars must differ, while the same ticket drawn again
  // must give the same picture.
  EXPECT_NE(ia, ib);
  EXPECT_EQ(ia, render(*p, a));
}

TEST(TicketPlugin, AChosenPluginIsReadOnceWhileItsFileStaysTheSame) {
  QTemporaryDir dir;
  const QString path = dir.filePath("chosen.4SP");
  ASSERT_TRUE(QFile::copy(kBarcode, path));
  KeptPlugin kept;
  const Plugin* first = kept.get(path);
  ASSERT_TRUE(first);
  // The same pointer each time shows that the plug-in is neither read nor built anew.
  for (int stop = 0; stop < 30; ++stop) EXPECT_EQ(kept.get(path), first);
  EXPECT_EQ(kept.reads(), 1);

  // Another plug-in chosen, then this one again: each is read when it is asked for.
  ASSERT_TRUE(kept.get(kPlain));
  ASSERT_TRUE(kept.get(path));
  // One plug-in is kept at a time: the other file was the second reading, and coming back to this
  // one the third.
  EXPECT_EQ(kept.reads(), 3);

  // The file changed on disk: read again, and what it now says is used.
  QFile::remove(path);
  ASSERT_TRUE(QFile::copy(kPlain, path));
  QFile changed(path);
  ASSERT_TRUE(changed.open(QIODevice::ReadWrite));
  // The copy follows the earlier one at once, so its time could be too close to tell apart.
  // Setting it a minute ahead makes the change visible.
  ASSERT_TRUE(changed.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
  changed.close();
  ASSERT_TRUE(kept.get(path));
  EXPECT_EQ(kept.get(path)->companies, QStringList{"みなと交通"});
  EXPECT_EQ(kept.reads(), 4);

  // Gone or damaged: nothing, and not read again at every stop either.
  QFile::remove(path);
  EXPECT_FALSE(kept.get(path));
  EXPECT_FALSE(kept.get(path));
  // A failed reading counts and is remembered like a good one: the first request brings the count
  // to 5, the second adds nothing.
  EXPECT_EQ(kept.reads(), 5);
  QFile junk(path);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("{ not a plug-in");
  junk.close();
  EXPECT_FALSE(kept.get(path));
  EXPECT_FALSE(kept.get(path));
  EXPECT_EQ(kept.reads(), 6);
}

TEST(TicketPlugin, TicketsAtEveryStopShareOneReading) {
  QTemporaryDir dir;
  const QString path = dir.filePath("stops.4SP");
  ASSERT_TRUE(QFile::copy(kBarcode, path));
  // The shared keeper may have read files for earlier tests, so only the difference is compared.
  const int before = keptPlugin().reads();
  QImage img(220, 93, QImage::Format_RGB32);
  for (int16_t stop = 1; stop <= 20; ++stop) {
    QPainter p(&img);
    DrawSeiriken(path, p, QStringLiteral("市民会館前"), "03-04-2025", "14:05:09", 12, 3, stop, 1);
  }
  PlgInfo info;
  // Asking for the info goes through the same keeper as the drawing, so it adds no second reading.
  EXPECT_EQ(GetPlgInfo(path, info), 1);
  EXPECT_EQ(keptPlugin().reads() - before, 1);
}
