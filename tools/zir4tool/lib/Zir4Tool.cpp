// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zir4Tool.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "FareCsv.h"
#include "FileCheck.h"
#include "GtfsCommands.h"
#include "Hy3Check.h"
#include "RtCommand.h"
#include "ToolOutput.h"
#include "support/ReadPrefix.h"
#include "support/SafeFile.h"

namespace Zir4Tool {

namespace {

const char* const kUsage = QT_TRANSLATE_NOOP(
    "zir4tool",
    "使い方 / usage:\n"
    "  zir4tool export FILE.hy3           運賃表を UTF-8 の CSV で標準出力へ書く\n"
    "  zir4tool import FILE.csv OUT.hy3   CSV から .hy3 を書く\n"
    "  zir4tool check FILE                .hy3 / …tp.csv / …tt.csv / .in4 / .4SP / 運賃表の .csv を調べて 1 "
    "行で答える\n"
    "  zir4tool dump FILE.in4             設定ファイルの全設定をコントロール名つきの JSON で書く\n"
    "  zir4tool --version                 版を表示する\n");

QByteArray usageText() {
  return (QCoreApplication::translate("zir4tool", kUsage) +
          QCoreApplication::translate("zir4tool", GtfsCommands::kUsage) +
          QCoreApplication::translate("zir4tool", RtCommand::kUsage))
      .toUtf8();
}

QByteArray versionText() { return QByteArrayLiteral("zir4tool " ZIR4_VERSION "\n"); }

using ToolOutput::printable;
using ToolOutput::put;

bool say(QIODevice& device, const QString& path, const QString& text) {
  return put(device, (printable(path + QStringLiteral(": ") + text) + '\n').toUtf8());
}

// Output that did not reach its place (a full disk, a closed pipe) fails the command.
int lostOutput(const QIODevice& out, QIODevice& err) {
  say(err, QCoreApplication::translate("zir4tool", "標準出力"),
      QCoreApplication::translate("zir4tool", "書き出せませんでした (%1)").arg(out.errorString()));
  return 1;
}

// Far above the largest file of any input kind (a fare file of 301 stops with the longest names
// is under 20 MiB), so reading whole never exhausts memory.
constexpr qint64 kMaxInputBytes = 64 << 20;

bool readWhole(const QString& path, QByteArray& bytes, QIODevice& err) {
  const QFileInfo info(path);
  if (info.isDir()) {
    say(err, path, QCoreApplication::translate("zir4tool", "開けません (フォルダーです)"));
    return false;
  }
  // A pipe or a device would never end (or never open): only ordinary files are read.
  if (info.exists() && !info.isFile()) {
    say(err, path, QCoreApplication::translate("zir4tool", "開けません (通常のファイルではありません)"));
    return false;
  }
  QFile file(path);
  if (file.size() > kMaxInputBytes) {
    say(err, path,
        QCoreApplication::translate("zir4tool", "%1 バイトあり、大きすぎます (上限 %2 バイト)")
            .arg(file.size())
            .arg(kMaxInputBytes));
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    say(err, path, QCoreApplication::translate("zir4tool", "開けません (%1)").arg(file.errorString()));
    return false;
  }
  // Read no further than the cap even when the file grew after its size was taken.
  bytes = readPrefix(file, kMaxInputBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    say(err, path, QCoreApplication::translate("zir4tool", "読めません (%1)").arg(file.errorString()));
    return false;
  }
  if (bytes.size() > kMaxInputBytes) {
    say(err, path,
        QCoreApplication::translate("zir4tool", "大きすぎます (上限 %1 バイト)").arg(kMaxInputBytes));
    return false;
  }
  return true;
}

int exportCsv(const QString& path, QIODevice& out, QIODevice& err) {
  QByteArray bytes;
  if (!readWhole(path, bytes, err)) return 1;
  const Hy3Check::Result table = Hy3Check::read(bytes);
  if (table.problem) {
    say(err, path, table.problem->text());
    return 1;
  }
  if (!put(out, FareCsv::write(table.records))) return lostOutput(out, err);
  if (table.trailingBytes > 0)  // the simulator ignores them too, so the table is complete
    say(err, path,
        QCoreApplication::translate("zir4tool", "末尾の %1 バイトは停留所の後にあり、CSV には入りません")
            .arg(table.trailingBytes));
  return 0;
}

int importCsv(const QString& csvPath, const QString& outPath, QIODevice& err) {
  // A slip of the arguments must not put a binary file over the table's source.
  const QString canonicalIn = QFileInfo(csvPath).canonicalFilePath();
  if (!canonicalIn.isEmpty() && canonicalIn == QFileInfo(outPath).canonicalFilePath()) {
    say(err, outPath, QCoreApplication::translate("zir4tool", "入力の CSV と同じファイルには書けません"));
    return 1;
  }
  QByteArray bytes;
  if (!readWhole(csvPath, bytes, err)) return 1;
  const FareCsv::ReadResult table = FareCsv::read(bytes);
  if (table.problem) {
    say(err, csvPath, table.problem->text());
    return 1;
  }
  QString why;
  const QByteArray hy3 = DataIo::writeHy3(table.records, &why);
  if (hy3.isEmpty()) {  // read() already refuses whatever writeHy3 cannot write
    say(err, csvPath, why);
    return 1;
  }
  // Written whole or not at all: an existing file is replaced only by a complete one.
  if (QString why; !SafeFile::replace(outPath, hy3, &why)) {
    say(err, outPath, QCoreApplication::translate("zir4tool", "書けません (%1)").arg(why));
    return 1;
  }
  return 0;
}

int check(const QString& path, QIODevice& out, QIODevice& err) {
  QByteArray bytes;
  if (!readWhole(path, bytes, err)) return 1;
  const FileCheck::Outcome outcome = FileCheck::check(QFileInfo(path).fileName(), bytes);
  if (!outcome.ok) {
    say(err, path, outcome.line);
    return 1;
  }
  return say(out, path, outcome.line) ? 0 : lostOutput(out, err);
}

int dump(const QString& path, QIODevice& out, QIODevice& err) {
  if (FileCheck::kindOf(QFileInfo(path).fileName()) != FileCheck::Kind::Settings) {
    say(err, path, QCoreApplication::translate("zir4tool", "設定ファイル (.in4) ではありません"));
    return 1;
  }
  QByteArray bytes;
  if (!readWhole(path, bytes, err)) return 1;
  QString problem;
  const auto values = FileCheck::readSettings(bytes, &problem);
  if (!values) {
    say(err, path, problem);
    return 1;
  }
  return put(out, IniLayout::toJson(*values)) ? 0 : lostOutput(out, err);
}

int dispatch(const QStringList& args, QIODevice& out, QIODevice& err) {
  const QString command = args.value(0);
  if (command == "export" && args.size() == 2) return exportCsv(args[1], out, err);
  if (command == "import" && args.size() == 3) return importCsv(args[1], args[2], err);
  if (command == "check" && args.size() == 2) return check(args[1], out, err);
  if (command == "dump" && args.size() == 2) return dump(args[1], out, err);
  if (command == "gtfs") return GtfsCommands::run(args.mid(1), out, err);
  if (command == "rt") return RtCommand::run(args.mid(1), out, err);
  if (command == "help" || command == "--help" || command == "-h")
    return put(out, usageText()) ? 0 : lostOutput(out, err);
  if ((command == "--version" || command == "-v" || command == "version") && args.size() == 1)
    return put(out, versionText()) ? 0 : lostOutput(out, err);
  put(err, usageText());
  return 2;
}

}  // namespace

int run(const QStringList& args, QIODevice& out, QIODevice& err) {
  const int code = dispatch(args, out, err);
  // A buffered file shows a lost write only when it is flushed.
  if (auto* file = qobject_cast<QFileDevice*>(&out); file && !file->flush() && code != 1)
    return lostOutput(out, err);
  return code;
}

}  // namespace Zir4Tool
