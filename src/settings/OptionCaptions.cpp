// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/OptionCaptions.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace OptionCaptions {

namespace {

// Where a control stands in the last text of its path: its caption, a blank inside it, or the
// field that follows it (a file or date the option "右記" names).
constexpr int kOwnCaption = -1, kFollowing = -2;

// A setting: its control and the texts that tell it, outer first; blank: which blank of the
// last text the control fills, or one of the two above.
struct Entry {
  QString control;
  std::vector<Text> path;
  int blank = kOwnCaption;
};

QString indexed(const char* array, int i) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(array)).arg(i);
}

std::vector<Entry> makeEntries() {
  std::vector<Entry> e;
  auto add = [&](const QString& control, std::vector<Text> path, int blank = kOwnCaption) {
    e.push_back({control, std::move(path), blank});
  };
  for (int i = 0; i < 2; ++i) add(indexed("Text2", i), {kPages[0], kText2[i]});

  const Text& panel = kPages[1];
  add("Check1", {panel, kCheck1});
  for (int i = 0; i < 3; ++i) add(indexed("Command5", i), {panel, kBacklightColour, kModes[i]});
  add("Combo2", {panel, kCombo2});
  add("Check2", {panel, kCheck2});
  add("Option3(0)", {panel, kFrame4, kOption3Auto});
  add("Option3(1)", {panel, kFrame4, kOption3Each});
  // Each backlight mode's frame holds a built-in and a user option, as the settings file lists them.
  const int builtIn[3]{7, 3, 4}, user[3]{6, 2, 5};
  for (int i = 0; i < 3; ++i) {
    add(indexed("Option3", builtIn[i]), {panel, kFrame4, kFrame6[i], kBuiltIn});
    add(indexed("Option3", user[i]), {panel, kFrame4, kFrame6[i], kUserPanel});
  }
  for (int i = 0; i < 3; ++i) add(indexed("txtSelectPanel", i), {panel, kFrame4, kFrame6[i]});

  const Text& digits = kPages[2];
  for (int i = 0; i < 3; ++i) add(indexed("Command8", i), {digits, kFrame5Colours, kCommand8[i]});
  for (int i = 0; i < 4; ++i) add(indexed("Check3", i), {digits, kFrame5Numbers, kCheck3[i]});
  add("Check3(4)", {digits, kFrame5Numbers, kCountFromZero});
  for (int i = 0; i < 3; ++i) add(indexed("Combo4", i), {digits, kFrame5Numbers, kCheck3[i]}, 0);
  add("Combo4(4)", {digits, kFrame5Numbers, kCheck3[3]}, 0);
  add("Combo4(3)", {digits, kFrame5Numbers, kCheck3[3]}, 1);

  const Text& names = kPages[3];
  for (int i = 0; i < 2; ++i) add(indexed("Command9", i), {names, kCommand9[i]});
  add("Combo3", {names, kCombo3});
  add("Check4", {names, kCheck4});

  const Text& sound = kPages[4];
  add("txtSelectSound(0)", {sound, kRouteSound});
  add("txtSelectSound(1)", {sound, kResetSound});
  for (int i = 0; i < 2; ++i) add(indexed("Option6", i), {sound, kStepSounds, kHowToPlay, kOption6[i]});
  add("Option2(0)", {sound, kStepSounds, kAlwaysSound});
  add("txtSelectSound(7)", {sound, kStepSounds, kAlwaysSound}, kFollowing);
  add("Option2(1)", {sound, kStepSounds, kStepSoundByColumn});
  add("Combo1", {sound, kStepSounds, kCombo1}, 0);
  for (int i = 0; i < 3; ++i) add(indexed("txtSelectSound", 8 + i), {sound, kStepSounds, kFlagRows[i]});
  for (int i = 0; i < 2; ++i) add(indexed("Option7", i), {sound, kTapeSounds, kHowToPlay, kOption7[i]});
  add("Option2(2)", {sound, kTapeSounds, kAlwaysSound});
  add("txtSelectSound(3)", {sound, kTapeSounds, kAlwaysSound}, kFollowing);
  add("Option2(3)", {sound, kTapeSounds, kTapeSoundByFlag});
  for (int i = 0; i < 3; ++i) add(indexed("txtSelectSound", 4 + i), {sound, kTapeSounds, kFlagRows[i]});

  const Text& ticket = kPages[5];
  add("chkUseSeiriPrev", {ticket, kChkUseSeiriPrev});
  add("txtSeiriPlgDir", {ticket, kFrame10, kTxtSeiriPlgDir});
  for (int i = 0; i < 3; ++i) add(indexed("Option4", i), {ticket, kFrame7, kOption4[i]});
  add("Label10", {ticket, kFrame7, kOption4[2]}, kFollowing);
  return e;
}

const std::vector<Entry>& entries() {
  static const std::vector<Entry> table = makeEntries();
  return table;
}

// One line of a caption: its blanks closed up, the one the control fills marked.
QString oneLine(const QString& text, int filled) {
  QStringList pieces;
  int from = 0, index = 0;
  for (const auto& [start, end] : blanks(text)) {
    pieces << text.mid(from, start - from).simplified()
           << (index++ == filled ? QStringLiteral("[…]") : QString());
    from = end;
  }
  pieces << text.mid(from).simplified();
  if (filled == kFollowing) pieces << QStringLiteral("[…]");
  pieces.removeAll(QString());
  // A sentence's full stop stays with the word before it when a blank stood between them.
  return pieces.join(u' ').replace(QRegularExpression(QStringLiteral(" ([.,])")), QStringLiteral("\\1"));
}

}  // namespace

QString tr(const Text& text) { return QCoreApplication::translate("frmOption", text.source, text.comment); }

QString caption(const QString& control) {
  for (const Entry& entry : entries()) {
    if (entry.control != control) continue;
    QStringList parts;
    for (size_t i = 0; i < entry.path.size(); ++i)
      parts << oneLine(tr(entry.path[i]), i + 1 == entry.path.size() ? entry.blank : kOwnCaption);
    return parts.join(QStringLiteral(" / "));
  }
  return {};
}

QList<QString> controls() {
  QList<QString> names;
  for (const Entry& entry : entries()) names << entry.control;
  return names;
}

QList<std::pair<int, int>> blanks(const QString& caption) {
  QList<std::pair<int, int>> found;
  auto isBlank = [](QChar c) { return c == u' ' || c == QChar(0x3000); };
  for (int i = 0; i < caption.size();) {
    if (!isBlank(caption[i])) {
      ++i;
      continue;
    }
    int j = i;
    while (j < caption.size() && isBlank(caption[j])) ++j;
    if (j - i >= 2) found.append({i, j});
    i = j;
  }
  return found;
}

}  // namespace OptionCaptions
