// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/TicketPlugin.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QRandomGenerator>

using namespace TicketPlugin;

namespace {

// The build has to define ZIR4_DATA_DIR as a string literal, since it is joined to the rest of the
// path at compile time.
const QString kPlain = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/plain_ticket.4SP");
const QString kBarcode = QStringLiteral(ZIR4_DATA_DIR "/samples/plugins/barcode_ticket.4SP");

// Wraps the given members in an otherwise valid document. The text in rest comes right after the
// closing brace of info, so it has to begin with a comma.
QByteArray doc(const QByteArray& info, const QByteArray& rest = {}) {
  return R"({"format": "Zir4 ticket plug-in", "version": 1, "info": {)" + info + "}" + rest + "}";
}
// The two members that info cannot do without. The cases add one thing to this valid base, so that
// the refusal can be put down to that addition.
const QByteArray kSize = R"("previewWidth": 40, "previewHeight": 30)";

}  // namespace

TEST(TicketPlugin, SamplesReadWithTheirInformationRecords) {
  ParseError err;
  auto plain = load(kPlain, &err);
  ASSERT_TRUE(plain) << err.message().toStdString();
  EXPECT_EQ(plain->info.previewWidth, 216);
  EXPECT_EQ(plain->info.printsBarcode, 0);
  EXPECT_EQ(plain->info.companyChoices, 0);
  EXPECT_EQ(plain->companies, QStringList{"みなと交通"});

  auto barcode = load(kBarcode, &err);
  ASSERT_TRUE(barcode) << err.message().toStdString();
  const PlgInfo& i = barcode->info;
  // Compares nine fields at once. The extra parentheses keep the macro from taking the commas
  // inside the braces as separators of its arguments.
  EXPECT_EQ((std::array{i.previewWidth, i.previewHeight, i.printsBarcode, i.barcodeCount, i.highestRoute,
                        i.barcodeRouteScheme, i.firstStop, i.lastStop, i.companyChoices}),
            (std::array{220, 93, 1, 2, 999, 1, 1, 99, 3}));
  EXPECT_EQ(barcode->companies.size(), 3);
  EXPECT_TRUE(barcode->notes.contains('\n'));
}

TEST(TicketPlugin, RefusesAnythingThatIsNotAValidPlugin) {
  struct Case {
    QByteArray bytes;
    // A path such as info.previewHeight or companies[1], with indexes from 0. It is empty when the
    // document as a whole is at fault, as with bytes that are no JSON or JSON that is an array.
    QString where;  // where the reader says the fault is
  };
  // A missing member is reported under the path it would have. Unknown members are refused and not
  // skipped, both at the top (run) and inside an item (fil), so a misspelt name cannot pass
  // unnoticed.
  const Case cases[] = {
      {"", ""},
      {"\x89PNG\r\n\x1a\n\0\0", ""},
      {"[1, 2]", ""},
      {R"({"format": "other", "version": 1, "info": {}})", "format"},
      {R"({"format": "Zir4 ticket plug-in", "version": 2, "info": {}})", "version"},
      {R"({"format": "Zir4 ticket plug-in", "version": 1})", "info"},
      {doc(R"("previewWidth": 40)"), "info.previewHeight"},
      {doc(R"("previewWidth": 0, "previewHeight": 30)"), "info.previewWidth"},
      {doc(R"("previewWidth": 40.5, "previewHeight": 30)"), "info.previewWidth"},
      {doc(kSize + R"(, "printDate": 1)"), "info.printDate"},
      {doc(kSize + R"(, "barcodeCount": 3000000000)"), "info.barcodeCount"},
      {doc(kSize, R"(, "run": "rm -rf /")"), "run"},
      {doc(kSize, R"(, "companies": ["a", 2])"), "companies[1]"},
      {doc(kSize, R"(, "notes": 5)"), "notes"},
      {doc(kSize, R"(, "paper": "no colour")"), "paper"},
      {doc(kSize, R"(, "items": [{"type": "script", "x": 0, "y": 0}])"), "items[0].type"},
      {doc(kSize, R"(, "items": [{"type": "text", "x": 0, "y": 0, "text": "{name}"}])"), "items[0].text"},
      {doc(kSize, R"(, "items": [{"type": "text", "x": 0, "y": 0, "text": "a}b"}])"), "items[0].text"},
      {doc(kSize, R"(, "items": [{"type": "text", "x": 0, "y": 0, "text": "{stop:3}"}])"), "items[0].text"},
      {doc(kSize, R"(, "items": [{"type": "text", "x": 0, "text": "x"}])"), "items[0].y"},
      {doc(kSize, R"(, "items": [{"type": "box", "x": 0, "y": 0, "w": 5, "h": 5, "fil": "#000000"}])"),
       "items[0].fil"},
      {doc(kSize,
           R"(, "items": [{"type": "barcode", "x": 0, "y": 0, "w": 5, "h": 5, "symbology": "x", "data": "1"}])"),
       "items[0].symbology"},
  };
  // The text has 1001 letters, and the refusal is expected at the text member and not at the item
  // around it.
  const QByteArray longText = doc(
      kSize, R"(, "items": [{"type": "text", "x": 0, "y": 0, "text": ")" + QByteArray(1001, 'a') + R"("}])");
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({longText, "items[0].text"});
  for (const Case& c : all) {
    // A new error for each case, so that a path left by the case before cannot satisfy the
    // comparison.
    ParseError err;
    EXPECT_FALSE(parse(c.bytes, &err)) << c.bytes.left(200).toStdString();
    EXPECT_EQ(err.where, c.where) << c.bytes.toStdString() << " -> " << err.message().toStdString();
    EXPECT_FALSE(err.reason.isEmpty());
  }
  // Shows that the base document is accepted by itself; without this the refusals above could all
  // come from a fault in doc() or kSize.
  EXPECT_TRUE(parse(doc(kSize)));
  // The bounds themselves are accepted, one past them refused.
  for (const char* size :
       {R"("previewWidth": 1, "previewHeight": 1)", R"("previewWidth": 2000, "previewHeight": 2000)"})
    EXPECT_TRUE(parse(doc(size))) << size;
  EXPECT_FALSE(parse(doc(R"("previewWidth": 40, "previewHeight": 2001)")));
  // A box one unit wide is accepted and one of width zero is refused; the first character of w
  // tells which result is expected.
  for (const char* w : {"1", "0"}) {
    const QByteArray box =
        doc(kSize, QByteArray(R"(, "items": [{"type": "box", "x": 0, "y": 0, "w": )") + w + R"(, "h": 1}])");
    EXPECT_EQ(bool(parse(box)), w[0] == '1') << box.toStdString();
  }
}

// The reader takes a colour exactly as Qt's colour parser does, where the ticket is drawn.
TEST(TicketPlugin, ColoursReadAsQtReadsThem) {
  QStringList names = QColor::colorNames();
  // Loops over a second list from Qt, because names grows in the body and must not be the list
  // being walked. Each name is added in upper case and once more with a space before and a tab
  // after it.
  for (const QString& n : QColor::colorNames()) names << n.toUpper() << QStringLiteral(" %1\t").arg(n);
  // No expected results are written down for these: QColor decides below which are valid, so a new
  // form can be added without working out its answer.
  names << "transparent" << "Trans Parent" << "" << " " << "#" << "red\u3042x" << "r\u00e9d" << " #fff"
        << "#fff " << "#FfF" << "#0f8" << "#00ff80" << "#8000ff80" << "#123456789" << "#0123456789ab"
        << "#1234" << "#12345" << "#1234567" << "#1234567890" << "#12g" << "#ggg" << "#\uff10\uff10\uff10"
        << "nocolour" << QString(300, 'a') << "#0000ff" << "#ff0000";
  // Random hex forms of every length, some with a digit that is no hex digit.
  QRandomGenerator random(7);
  const QString digits = QStringLiteral("0123456789abcdefABCDEFxG");
  for (int i = 0; i < 2000; ++i) {
    QString text = "#";
    // Gives 0 to 13 digits, which reaches one past the twelve of the longest form in the list
    // above.
    const int length = random.bounded(14);
    // The last two of the 24 characters, x and G, are no hex digits. They are in reach only when i
    // is divisible by 3, so two thirds of the texts are pure hex and differ in length alone.
    for (int k = 0; k < length; ++k) text += digits[random.bounded(int(digits.size()) - (i % 3 ? 2 : 0))];
    names << text;
  }
  for (const QString& name : names) {
    const QColor want = QColor::fromString(name);
    const std::optional<Rgba> got = parseColour(name);
    ASSERT_EQ(got.has_value(), want.isValid()) << name.toStdString();
    // Both have refused the text, so there are no channels to compare.
    if (!got) continue;
    // Takes 16 bits for each channel, so that forms with three or four digits a channel are
    // compared in full and not rounded to 8 bits first.
    const QRgba64 w = want.rgba64();
    EXPECT_EQ((std::array{got->red, got->green, got->blue, got->alpha}),
              (std::array{w.red(), w.green(), w.blue(), w.alpha()}))
        << name.toStdString();
  }
}
