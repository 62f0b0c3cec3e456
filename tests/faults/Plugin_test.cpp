// SPDX-License-Identifier: GPL-3.0-or-later
// Ticket plug-ins with fields of the wrong type, chosen in the options dialog: the chooser says
// so, the plug-in page keeps what it showed, and the preview goes on with the plug-in in use.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <variant>

#include "FaultRig.h"
#include "options/PluginSettings.h"
#include "options/frmOption.h"
#include "route/PreviewPicture.h"
#include "route/frmCtl.h"

namespace {

using Step = std::variant<QString, int>;
using Path = std::vector<Step>;

// Reads the sample afresh on each call, so callers may change their copy. The open check is an
// EXPECT because ASSERT macros cannot be used in a function that returns a value.
QJsonObject samplePlugin() {
  QFile f(QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/barcode_ticket.4SP"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return QJsonDocument::fromJson(f.readAll()).object();
}

// A value of another JSON type than v.
QJsonValue wrongType(const QJsonValue& v) {
  // Containers are swapped for the other kind of container, so a document whose root is replaced
  // can still be written as JSON. Null falls to the default, since any number differs from it in
  // type.
  switch (v.type()) {
    case QJsonValue::String:
      return 7;
    case QJsonValue::Double:
      return QStringLiteral("7");
    case QJsonValue::Bool:
      return QStringLiteral("yes");
    case QJsonValue::Array:
      return QJsonObject{{"a", 1}};
    case QJsonValue::Object:
      return QJsonArray{1, 2};
    default:
      return 7;
  }
}

// Every value of a document, as the path to it.
void collect(const QJsonValue& v, Path& at, std::vector<Path>& out) {
  // The path to a value is stored before those of its children, so the first entry is the empty
  // path, the document itself. For {"a":[5]} the result is the empty path, then a, then a and 0.
  out.push_back(at);
  if (v.isObject()) {
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
      // One path is shared by the whole recursion, so each push needs its pop before the next
      // sibling is visited.
      at.push_back(it.key());
      collect(it.value(), at, out);
      at.pop_back();
    }
  } else if (v.isArray()) {
    const QJsonArray a = v.toArray();
    for (int i = 0; i < a.size(); ++i) {
      at.push_back(i);
      collect(a[i], at, out);
      at.pop_back();
    }
  }
}

// Qt's JSON containers are values, so each level changes a copy and hands it back for its parent
// to store; v itself stays as it was. With path a, 0 the document {"a":[5]} becomes {"a":["7"]}.
// The path must come from collect() on the same document, because its keys and indexes are used
// unchecked.
QJsonValue replacedAt(const QJsonValue& v, const Path& path, size_t depth = 0) {
  if (depth == path.size()) return wrongType(v);
  if (const QString* key = std::get_if<QString>(&path[depth])) {
    QJsonObject o = v.toObject();
    o[*key] = replacedAt(o[*key], path, depth + 1);
    return o;
  }
  const int i = std::get<int>(path[depth]);
  QJsonArray a = v.toArray();
  a[i] = replacedAt(a[i], path, depth + 1);
  return a;
}

QString describe(const Path& path) {
  QString out = "document";
  for (const Step& s : path)
    out += std::holds_alternative<QString>(s) ? "." + std::get<QString>(s)
                                              : QStringLiteral("[%1]").arg(std::get<int>(s));
  return out;
}

// QJsonDocument takes only an object or an array at its root, and the array case arises when
// replacedAt() is given the empty path.
QByteArray bytesOf(const QJsonValue& v) {
  return v.isObject() ? QJsonDocument(v.toObject()).toJson() : QJsonDocument(v.toArray()).toJson();
}

// Every top-level field and every field of the information record wrong at once.
QByteArray everythingWrong() {
  QJsonObject doc = samplePlugin();
  // keys() returns a separate list, so assigning to doc does not disturb the loop. The info record
  // is left out here to stay an object, whose fields are then spoiled one by one.
  for (const QString& key : doc.keys()) {
    if (key == "info") continue;
    doc[key] = wrongType(doc[key]);
  }
  QJsonObject info = doc["info"].toObject();
  for (const QString& key : info.keys()) info[key] = wrongType(info[key]);
  // info is a copy, so the spoiled fields reach the document only through this assignment.
  doc["info"] = info;
  return QJsonDocument(doc).toJson();
}

// Counts every pixel that is not exactly white; a blank ticket gives 0, and so does an empty
// image, since the loops never run.
int inkedPixels(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) != QColor(Qt::white);
  return n;
}

// A snapshot of what the plug-in page shows, taken before and after a refusal and compared field
// by field. The preview member is the size of the preview widget, not of the ticket drawn in it.
struct PluginPage {
  QString path;
  QStringList lines;
  QString notes;
  QSize preview;
};

PluginPage pageOf(FaultRig& rig) {
  frmOption& o = rig.m().options();
  PluginPage p{o.txtSeiriPlgDir->text(),
               {},
               o.txtPlginComment->toPlainText(),
               rig.m().panel().picSeirikenPrev->size()};
  for (int i = 0; i < o.List1->count(); ++i) p.lines << o.List1->item(i)->text();
  return p;
}

class WrongPlugin : public ::testing::Test {
 protected:
  // Brings the rig to a working state with a good plug-in chosen and a ticket drawn. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    good = rig.path("good.4SP");
    ASSERT_TRUE(FaultRig::writeFile(good, QJsonDocument(samplePlugin()).toJson()));
    // "整理券プレビュー機能を使用する" opens the plug-in page.
    rig.m().settings.chkUseSeiriPrev = 1;
    rig.m().options().refreshControls();
    choose(good);
    ASSERT_EQ(rig.takeMessages(), QStringList());
    ASSERT_EQ(rig.m().settings.txtSeiriPlgDir, good);
    ASSERT_EQ(rig.m().panel().Combo1->count(), 3);
    // Six stops leave room to step; their indexes in g_nCurStop run from 0 to 5.
    rig.writeRoute(12, 6);
    rig.reset(12, 1);
    ASSERT_GT(inkedPixels(rig.m().panel().picSeirikenPrev->image()), 200);
    // Taken only after the good plug-in is loaded, as this is the page every later refusal must
    // leave in place.
    before = pageOf(rig);
    ASSERT_EQ(before.lines.size(), 10);
  }

  void choose(const QString& path) {
    // The answer has to be set before the click that opens the chooser.
    rig.chooseFile(path);
    rig.m().options().Command1->click();
  }

  // The chooser refused bytes: message, page unchanged, company list empty, preview on.
  void expectRefused(const QByteArray& bytes, const QString& what) {
    SCOPED_TRACE(what.toStdString());
    const QString bad = rig.path("bad.4SP");
    ASSERT_TRUE(FaultRig::writeFile(bad, bytes));
    choose(bad);
    // This must hold before shown().back() is used, which needs at least one recorded message.
    ASSERT_EQ(rig.takeMessages(), QStringList{PluginSettings::loadError()});
    EXPECT_EQ(rig.shown().back().title, PluginSettings::loadErrorTitle());
    EXPECT_EQ(rig.shown().back().icon, QMessageBox::Critical);
    const PluginPage now = pageOf(rig);
    EXPECT_EQ(now.path, before.path);
    EXPECT_EQ(now.lines, before.lines);
    EXPECT_EQ(now.notes, before.notes);
    EXPECT_EQ(now.preview, before.preview);
    EXPECT_EQ(rig.m().settings.txtSeiriPlgDir, good);
    // A refusal empties this list although the page stays, so the three entries return only when a
    // good plug-in is chosen again.
    EXPECT_EQ(rig.m().panel().Combo1->count(), 0);
  }

  // A step draws the ticket of the plug-in in use.
  void expectPreviewDrawn() {
    // Index 5 is the last of the six stops, so from there the step goes back; either way the stop
    // changes.
    rig.step(rig.m().route.g_nCurStop == 5 ? 0 : 1);
    EXPECT_GT(inkedPixels(rig.m().panel().picSeirikenPrev->image()), 200);
    EXPECT_EQ(rig.takeMessages(), QStringList());
  }

  FaultRig rig;
  QString good;
  PluginPage before;
};

TEST_F(WrongPlugin, EveryFieldWrongAtOnceIsRefusedAndThePreviewGoesOn) {
  expectRefused(everythingWrong(), "everything wrong");
  expectPreviewDrawn();
  // The plug-in is chosen again and fills the company list anew.
  choose(good);
  EXPECT_EQ(rig.takeMessages(), QStringList());
  EXPECT_EQ(rig.m().panel().Combo1->count(), 3);
  expectPreviewDrawn();
  rig.expectStillWorks();
}

TEST_F(WrongPlugin, EachFieldOfTheWrongTypeIsRefused) {
  const QJsonObject doc = samplePlugin();
  std::vector<Path> paths;
  Path at;
  collect(doc, at, paths);
  // Guards against a sample that yields few paths, with which the loop below would pass while
  // testing little.
  ASSERT_GT(paths.size(), 60u);
  // Each file is built from the untouched doc and so has one fault. The good plug-in is not chosen
  // again in between, so the page must survive the whole series.
  for (const Path& p : paths) expectRefused(bytesOf(replacedAt(doc, p)), describe(p));
  expectPreviewDrawn();
  rig.expectStillWorks();
}

TEST_F(WrongPlugin, ThePluginInUseTurnedWrongOnDiskDrawsNothingAndSaysNothing) {
  ASSERT_TRUE(FaultRig::writeFile(good, everythingWrong()));
  // Only a step follows each rewriting of the file, with no new choice, so the preview is expected
  // to follow what is on disk.
  rig.step(1);
  EXPECT_EQ(inkedPixels(rig.m().panel().picSeirikenPrev->image()), 0);
  EXPECT_EQ(rig.takeMessages(), QStringList());
  ASSERT_TRUE(FaultRig::writeFile(good, QJsonDocument(samplePlugin()).toJson()));
  expectPreviewDrawn();
  rig.expectStillWorks();
}

}  // namespace

namespace {

// The stored plug-in turned wrong between two runs: the start says nothing, the path stays in
// its box with an empty property list, the preview stays white, and choosing again works.
TEST(WrongPluginAtStart, LeavesThePathAndNoMessage) {
  // Stays alive to the end of the test, because its temporary folder holds the plug-in and the
  // settings that the second rig reads.
  FaultRig first;
  const QString plugin = first.path("stored.4SP");
  ASSERT_TRUE(FaultRig::writeFile(plugin, QJsonDocument(samplePlugin()).toJson()));
  first.m().settings.chkUseSeiriPrev = 1;
  first.m().options().refreshControls();
  first.chooseFile(plugin);
  first.m().options().Command1->click();
  ASSERT_EQ(first.m().settings.txtSeiriPlgDir, plugin);
  // The quit stores the plug-in's path, so it must come before the second start; the file is
  // spoiled only afterwards.
  ASSERT_TRUE(first.quit());
  ASSERT_TRUE(FaultRig::writeFile(plugin, everythingWrong()));

  FaultRig second(first.settingsFolder());
  EXPECT_EQ(second.takeMessages(), QStringList());
  const PluginPage page = pageOf(second);
  EXPECT_EQ(page.path, plugin);
  EXPECT_EQ(page.lines, QStringList());
  EXPECT_EQ(second.m().panel().Combo1->count(), 0);
  second.writeRoute(12, 3);
  second.reset(12, 1);
  EXPECT_EQ(second.takeMessages(), QStringList());
  EXPECT_EQ(inkedPixels(second.m().panel().picSeirikenPrev->image()), 0);

  // The path is unchanged and only the contents are repaired, so the checks below show that
  // choosing the same file again loads it.
  ASSERT_TRUE(FaultRig::writeFile(plugin, QJsonDocument(samplePlugin()).toJson()));
  second.chooseFile(plugin);
  second.m().options().Command1->click();
  EXPECT_EQ(second.takeMessages(), QStringList());
  EXPECT_EQ(pageOf(second).lines.size(), 10);
  second.step(1);
  EXPECT_GT(inkedPixels(second.m().panel().picSeirikenPrev->image()), 200);
  second.expectStillWorks();
}

}  // namespace
