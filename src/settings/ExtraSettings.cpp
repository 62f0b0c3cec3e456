// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ExtraSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include "settings/mdlIniIo.h"

namespace {

// Loads and saves an INI file of settings that shares the .in4 file's folder and base name. On
// loading, each value found goes through a parser into its field; an unusable one adds a message
// and leaves the default standing. save() runs load() on the existing file to see whether it
// already holds the same settings, and otherwise writes the known keys into it. The key constants
// serve both read() and write(), so renaming one orphans the values already stored under the old
// name.
const QString kZoom = QStringLiteral("Board/Zoom");
const QString kFullScreen = QStringLiteral("Board/FullScreen");
const QString kFourDigits = QStringLiteral("Board/FourDigits");
const QString kTripSpeed = QStringLiteral("Trip/Speed");
const QString kTripRoute = QStringLiteral("Trip/Route");
const QString kTripId = QStringLiteral("Trip/Id");
const QString kLiveUrl = QStringLiteral("Live/Url");
const QString kLivePoll = QStringLiteral("Live/Poll");

// Surrounding blanks are ignored, but the rest must be a whole number in range: " 15 " gives 15,
// while "15s", "4" and "3601" give nullopt.
std::optional<int> livePollFromText(const QString& text) {
  bool ok = false;
  const int seconds = text.trimmed().toInt(&ok);
  if (!ok || seconds < ExtraSettings::kMinLivePoll || seconds > ExtraSettings::kMaxLivePoll) return std::nullopt;
  return seconds;
}

// Refuses nothing, so take() can treat free text like the parsed kinds, and an empty text counts
// as a value.
std::optional<QString> anyText(const QString& text) { return text; }

// write() stores true and false; 1 and 0 are accepted as well, in any case or padding. Other
// words, such as "yes", are reported as unusable.
std::optional<bool> boolFromText(const QString& text) {
  const QString t = text.trimmed().toLower();
  if (t == u"true" || t == u"1") return true;
  if (t == u"false" || t == u"0") return false;
  return std::nullopt;
}

class Reader {
 public:
  Reader(QSettings& file, QStringList& problems) : m_file(file), m_problems(problems) {}

  template <typename T, typename Parse>
  void take(const QString& key, T& into, Parse parse) {
    // An absent key is not a problem: the field keeps what it held, which is the default when
    // load() calls.
    if (!m_file.contains(key)) return;
    const QString text = m_file.value(key).toString();
    if (const std::optional<T> v = parse(text))
      into = *v;
    else
      m_problems << QCoreApplication::translate("ExtraSettings", "%1 の値「%2」は使えません").arg(key, text);
  }

 private:
  QSettings& m_file;
  QStringList& m_problems;
};

void read(QSettings& file, ExtraSettings& s, QStringList& problems) {
  Reader r(file, problems);
  r.take(kZoom, s.zoom, ExtraSettings::zoomFromText);
  r.take(kFullScreen, s.fullScreen, boolFromText);
  r.take(kFourDigits, s.fourDigits, boolFromText);
  r.take(kTripSpeed, s.tripSpeed, ExtraSettings::tripSpeedFromText);
  r.take(kTripRoute, s.tripRoute, anyText);
  r.take(kTripId, s.tripId, anyText);
  r.take(kLiveUrl, s.liveUrl, anyText);
  r.take(kLivePoll, s.livePoll, livePollFromText);
}

// setValue() touches only the keys named here, so others already in the file survive.
void write(QSettings& file, const ExtraSettings& s) {
  file.setValue(kZoom, ExtraSettings::zoomText(s.zoom));
  file.setValue(kFullScreen, s.fullScreen);
  file.setValue(kFourDigits, s.fourDigits);
  file.setValue(kTripSpeed, QString::number(s.tripSpeed, 'g', 6));
  file.setValue(kTripRoute, s.tripRoute);
  file.setValue(kTripId, s.tripId);
  file.setValue(kLiveUrl, s.liveUrl);
  file.setValue(kLivePoll, s.livePoll);
}

// completeBaseName() drops only the last suffix: "Zir4.old.in4" leads to "Zir4.old.ini".
QString sibling(const QString& in4Path) {
  const QFileInfo in4(in4Path);
  return mdlIniIo::joinPath(in4.path(), in4.completeBaseName() + QStringLiteral(".ini"));
}

}  // namespace

// The static list lives until the program ends, so callers may keep the reference. Its last entry
// is the marker kFitToScreen, not a factor.
const QList<double>& ExtraSettings::zoomChoices() {
  static const QList<double> choices{1, 1.5, 2, 3, 4, kFitToScreen};
  return choices;
}

QString ExtraSettings::zoomChoiceText(double choice) {
  if (choice == kFitToScreen) return QCoreApplication::translate("ExtraSettings", "画面に合わせる");
  return QCoreApplication::translate("ExtraSettings", "%1 倍").arg(QString::number(choice));
}

// Six significant digits are kept: 1.5 is written as "1.5", and 1.2345678 as "1.23457".
QString ExtraSettings::zoomText(double zoom) {
  if (zoom == kFitToScreen) return QStringLiteral("fit");
  return QString::number(zoom, 'g', 6);
}

std::optional<double> ExtraSettings::zoomFromText(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(u"fit", Qt::CaseInsensitive) == 0) return kFitToScreen;
  bool ok = false;
  const double z = t.toDouble(&ok);
  if (!ok || !(z >= kMinZoom && z <= kMaxZoom)) return std::nullopt;
  return z;
}

std::optional<double> ExtraSettings::tripSpeedFromText(const QString& text) {
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);
  // The same negated form keeps NaN out. Both ends are allowed: "0.1" and "60" pass, "0.05" does
  // not.
  if (!ok || !(v >= kMinTripSpeed && v <= kMaxTripSpeed)) return std::nullopt;
  return v;
}

namespace ExtraSettingsFile {

QString besideIn4(const QString& in4Path) { return sibling(in4Path); }
QString readPath() { return sibling(mdlIniIo::readPath(mdlIniIo::programLocation())); }
QString writePath() { return sibling(mdlIniIo::writePath(mdlIniIo::programLocation())); }

Loaded load(const QString& path) {
  Loaded loaded;
  if (path.isEmpty() || !QFileInfo::exists(path)) return loaded;
  if (!QFileInfo(path).isFile()) {
    loaded.problems << QCoreApplication::translate("ExtraSettings", "ファイルではありません");
    return loaded;
  }
  // Opened directly first because QFile can say why it failed, whereas QSettings reports only a
  // status.
  QFile probe(path);
  if (!probe.open(QIODevice::ReadOnly)) {
    loaded.problems
        << QCoreApplication::translate("ExtraSettings", "開けません: %1").arg(probe.errorString());
    return loaded;
  }
  // The start of the file is enough to tell the encoding. UTF-16 without a byte order mark is
  // caught by its zero bytes: a "[" takes the two bytes 5B and 00.
  const QByteArray head = probe.read(4096);
  probe.close();
  // QSettings reads UTF-8 only and would find no keys at all in a UTF-16 file.
  if (head.startsWith("\xff\xfe") || head.startsWith("\xfe\xff") || head.contains('\0')) {
    loaded.problems << QCoreApplication::translate("ExtraSettings",
                                                   "UTF-16 などの UTF-8 でない文字コードで書かれていて読めません");
    return loaded;
  }
  QSettings file(path, QSettings::IniFormat);
  if (file.status() != QSettings::NoError) {
    loaded.problems << QCoreApplication::translate("ExtraSettings", "INI 形式として読めません");
    return loaded;
  }
  read(file, loaded.settings, loaded.problems);
  return loaded;
}

QString save(const QString& path, const ExtraSettings& settings, bool refused) {
  // A pipe or device there would block the copy or the write for ever.
  if (QFileInfo::exists(path) && !QFileInfo(path).isFile())
    return QCoreApplication::translate("ExtraSettings", "%1 はファイルではないので、設定を書き込みません")
        .arg(QDir::toNativeSeparators(path));
  // Nothing new to keep: no file is made for the defaults, and a whole one is left alone.
  if (!refused) {
    // A missing file with changed settings goes on to be written.
    if (!QFileInfo::exists(path) && settings == ExtraSettings{}) return {};
    // Any problem in the file rules out the shortcut below, even when the settings compare equal:
    // an unusable value loads as the default and would otherwise stay in the file.
    const Loaded there = load(path);
    if (QFileInfo::exists(path) && there.problems.isEmpty() && there.settings == settings) return {};
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (refused && QFileInfo::exists(path)) {
    const QString kept = path + mdlIniIo::kRefusedSuffix;
    // QFile::copy() does not overwrite, so an earlier kept copy has to go first. Only the latest
    // refused file is kept.
    QFile::remove(kept);
    if (!QFile::copy(path, kept))
      return QCoreApplication::translate("ExtraSettings", "%1 を %2 として残せません").arg(path, kept);
    // Removed only once the copy exists, so a failed copy leaves the original in place. With the
    // file gone, QSettings does not carry over its old content.
    QFile::remove(path);
  }
  // Tested before QSettings is opened for writing, so a read-only file gets a message of its own
  // and keeps its content.
  if (QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner))
    return QCoreApplication::translate("ExtraSettings", "%1 は書き込みが禁止されています").arg(path);
  QSettings file(path, QSettings::IniFormat);
  write(file, settings);
  // setValue() changes only memory at first. sync() writes it out, so the status has to be read
  // after it.
  file.sync();
  if (file.status() != QSettings::NoError)
    return QCoreApplication::translate("ExtraSettings", "%1 に書き込めません").arg(path);
  return {};
}

}  // namespace ExtraSettingsFile
