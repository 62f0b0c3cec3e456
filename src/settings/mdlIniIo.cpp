// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/mdlIniIo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>

#include "support/ReadPrefix.h"
#include "support/VbError.h"

namespace mdlIniIo {
namespace {

QString& folderOverride() {
  static QString dir;
  return dir;
}

// The file this run's LoadIni could not read: its bytes are kept beside it before the quit
// writes over it, so nothing the user had is lost without a trace.
QString& refusedFile() {
  static QString path;
  return path;
}

// A control that would refuse the value raises the error a property assignment raises.
void checkRange(int value, int lo, int hi) {
  if (value < lo || value > hi) throw VbError::Error(VbError::InvalidPropertyValue);
}
void checkState(Check c) { checkRange(c, 0, 2); }

int errnoToVb(int e) {
  switch (e) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return VbError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return VbError::PermissionDenied;
    case ENOENT:
    case ENOTDIR:
      return VbError::PathNotFound;
    default:
      return VbError::DeviceIo;
  }
}

QString errorText(int number, const QString& description) {
  return QCoreApplication::translate("mdlIniIo", "エラー Code:%1\n内容:%2").arg(number).arg(description);
}

void reportLoad(IniWindows& w, int number, const QString& description, const QString& keptAs = QString()) {
  QString text =
      errorText(number, description) + QCoreApplication::translate("mdlIniIo", "\nモジュール:mdlIniIo.LoadIni()");
  if (!keptAs.isEmpty())
    text += QCoreApplication::translate("mdlIniIo", "\n元のファイルは終了するときに %1 として残します。")
                .arg(QDir::toNativeSeparators(keptAs));
  w.showMessage(text);
}

// QSaveFile writes beside the file under its name and six more characters; a run killed
// between the write and the rename leaves that file behind.
void removeLeftoverTemporaries(const QString& path) {
  const QFileInfo info(path);
  const QRegularExpression leftover(QRegularExpression::anchoredPattern(
      QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
  QDir dir = info.absoluteDir();
  for (const QString& name :
       dir.entryList({info.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
    if (leftover.match(name).hasMatch()) dir.remove(name);
}

}  // namespace

void SetOptionInfo(const OptionSettings& s, OptionSettings& o, const OptionInfoReactions& r) {
  // The widgets follow whatever was copied, also when a refused value stops the copy.
  struct Refresh {
    const OptionInfoReactions& r;
    ~Refresh() {
      if (r.refreshControls) r.refreshControls();
    }
  } refresh{r};

  // Block 1
  o.Text2 = s.Text2;
  // Block 2
  checkState(s.Check1);
  o.Check1 = s.Check1;
  o.Command5 = s.Command5;
  checkRange(s.Combo2, -1, 11);
  o.Combo2 = s.Combo2;
  checkState(s.Check2);
  o.Check2 = s.Check2;
  o.Option3 = s.Option3;
  o.txtSelectPanel = s.txtSelectPanel;
  if (r.reapplyBacklight) r.reapplyBacklight();
  // Block 3, in the dialog's order: Check3(0), Combo4(0), Check3(4), Check3(1), Combo4(1), ...
  o.Command8 = s.Command8;
  constexpr std::pair<int, int> infoRows[] = {{0, 0}, {4, -1}, {1, 1}, {2, 2}, {3, 4}};
  for (auto [check, combo] : infoRows) {
    checkState(s.Check3[check]);
    o.Check3[check] = s.Check3[check];
    if (combo < 0) continue;
    checkRange(s.Combo4[combo], -1, combo == 4 ? 149 : 31);
    o.Combo4[combo] = s.Combo4[combo];
  }
  checkRange(s.Combo4[3], -1, 31);
  o.Combo4[3] = s.Combo4[3];
  if (r.previewDegitColours) r.previewDegitColours();
  // Block 4
  o.Command9 = s.Command9;
  checkRange(s.Combo3, -1, 4);
  o.Combo3 = s.Combo3;
  checkState(s.Check4);
  o.Check4 = s.Check4;
  // Block 5 (txtSelectSound(2) is no setting of the file)
  o.txtSelectSound[0] = s.txtSelectSound[0];
  o.txtSelectSound[1] = s.txtSelectSound[1];
  o.Option6 = s.Option6;
  o.Option2[0] = s.Option2[0];
  o.Option2[1] = s.Option2[1];
  o.txtSelectSound[7] = s.txtSelectSound[7];
  checkRange(s.Combo1, -1, 149);
  o.Combo1 = s.Combo1;
  for (int i = 8; i <= 10; ++i) o.txtSelectSound[i] = s.txtSelectSound[i];
  o.Option7 = s.Option7;
  o.Option2[2] = s.Option2[2];
  o.Option2[3] = s.Option2[3];
  for (int i = 3; i <= 6; ++i) o.txtSelectSound[i] = s.txtSelectSound[i];
  // Block 6
  checkState(s.chkUseSeiriPrev);
  o.chkUseSeiriPrev = s.chkUseSeiriPrev;
  o.txtSeiriPlgDir = s.txtSeiriPlgDir;
  o.Option4 = s.Option4;
  o.Label10 = s.Label10;
  // Block 9: the colour chooser's table.
  o.CustColors = s.CustColors;
  // A plug-in that no longer loads leaves its path in the box, without a message.
  if (r.SetPlgin) r.SetPlgin(o.txtSeiriPlgDir);
}

QString joinPath(const QString& dir, const QString& name) {
  if (dir.endsWith('/') || dir.endsWith(QDir::separator())) return dir + name;
  return dir + '/' + name;
}

static bool keepsSettingsBeside(const Location& at) {
  if (!at.programDirWritable) return false;
  // A file already there is the user's: it stays where it was found.
  return QFileInfo::exists(joinPath(at.programDir, at.baseName + QStringLiteral(".in4"))) ||
         QFileInfo::exists(joinPath(at.programDir, at.baseName + kPortableSuffix));
}

QString writePath(const Location& at) {
  const QString name = at.baseName + QStringLiteral(".in4");
  return joinPath(keepsSettingsBeside(at) ? at.programDir : at.configDir, name);
}

QString readPath(const Location& at) {
  const QString path = writePath(at);
  if (keepsSettingsBeside(at) || QFileInfo::exists(path)) return path;
  const QString beside = joinPath(at.programDir, at.baseName + QStringLiteral(".in4"));
  return QFileInfo::exists(beside) ? beside : path;
}

bool folderIsWritable(const QString& dir) { return QFileInfo(dir).isWritable(); }

Location locationOf(const QString& programPath, const QString& configDir,
                    const std::function<bool(const QString&)>& writable) {
  Location at;
  const QFileInfo program(programPath);
  at.programDir = program.path();
  at.configDir = configDir;
  at.programDirWritable = writable(at.programDir);
  at.baseName = program.completeBaseName();
  if (at.baseName.isEmpty()) at.baseName = QStringLiteral("Zir4");
  return at;
}

Location programLocation() {
  const QString program = QCoreApplication::applicationFilePath();
  if (!folderOverride().isEmpty()) {
    Location at = locationOf(program, folderOverride(), [](const QString&) { return true; });
    at.programDir = folderOverride();
    return at;
  }
  return locationOf(program, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

void setFolderOverride(const QString& dir) { folderOverride() = dir; }

int writeAtomically(const QString& path, const QByteArray& bytes) {
  // A file the user made read-only stays as it is: renaming over it would ignore that.
  if (QFileInfo::exists(path) && !(QFile::permissions(path) & QFileDevice::WriteOwner))
    return VbError::PermissionDenied;
  QSaveFile file(path);
  // Unbuffered, so a failing write reports its own errno.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    const int e = errno;
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) return VbError::PathNotFound;
    return e == ENOSPC ? VbError::DiskFull : VbError::PermissionDenied;
  }
  errno = 0;
  if (file.write(bytes) != bytes.size()) {
    const int e = errno;
    file.cancelWriting();
    return errnoToVb(e);
  }
  errno = 0;
  if (!file.commit()) return errnoToVb(errno);
  return 0;
}

void SaveIni(IniWindows& w) {
  int number = 0;
  QString description;
  try {
    IniRecords r;
    for (int i = 1; i <= kDegitParts; ++i) r.degit[i - 1] = w.degitPartInfo(i);
    w.GetOptionInfo(r.options);
    r.ctrl = w.GetCtrlDataInfo();
    r.form = w.GetFormInfo();
    const Location at = programLocation();
    const QString path = writePath(at);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (refusedFile() == path && QFileInfo::exists(path)) {
      QFile::remove(path + kRefusedSuffix);
      QFile::copy(path, path + kRefusedSuffix);
    }
    removeLeftoverTemporaries(path);
    number = writeAtomically(path, encode(r));
    if (number == 0) refusedFile().clear();
    if (number) description = VbError::description(number);
  } catch (const VbError::Error& e) {
    number = e.number();
    description = e.text();
  } catch (const std::exception& e) {
    number = VbError::DeviceIo;
    description = QString::fromLocal8Bit(e.what());
  }
  if (number) w.showMessage(errorText(number, description));
}

void LoadIni(IniWindows& w) {
  const QString path = readPath(programLocation());
  // A missing file (the first start) or an unusable name is silent.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return reportLoad(w, VbError::openFailure(path), VbError::description(VbError::openFailure(path)));
  // The longest layout (every text at its 32767-byte limit) is under 2 MiB; more is never read.
  const QByteArray bytes = readPrefix(file, 2 << 20);
  file.close();

  DecodeError error;
  const std::optional<IniRecords> r = decode(bytes, &error);
  // A damaged or short file (one left by an older failed save) applies nothing.
  if (!r) {
    refusedFile() = path;
    return reportLoad(w, VbError::InputPastEnd, VbError::description(VbError::InputPastEnd),
                      path + kRefusedSuffix);
  }

  try {
    const auto& c = r->options.Command8;
    for (int i = 1; i <= kDegitParts; ++i) w.setDegitPart(i, r->degit[i - 1], c[0], c[1], c[2]);
    w.setTimeDegitColours(c[0], c[1], c[2]);
    w.setChimeiColours(r->options.Command9[0], r->options.Command9[1]);
    w.SetOptionInfo(r->options);
    w.SetCtrlDataInfo(r->ctrl);
    w.SetFormInfo(r->form);
    w.SetProp();
  } catch (const VbError::Error& e) {
    // What came after the refused value was never applied: the quit's save would lose it.
    refusedFile() = path;
    reportLoad(w, e.number(), e.text(), path + kRefusedSuffix);
  } catch (const std::exception& e) {
    refusedFile() = path;
    reportLoad(w, VbError::DeviceIo, QString::fromLocal8Bit(e.what()), path + kRefusedSuffix);
  }
}

}  // namespace mdlIniIo
