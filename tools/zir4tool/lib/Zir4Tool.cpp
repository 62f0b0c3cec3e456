// SPDX-License-Identifier: GPL-3.0-or-later
#include "Zir4Tool.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "FareCsv.h"
#include "FileCheck.h"
#include "Hy3Check.h"

namespace Zir4Tool {

namespace {

const char kUsage[] =
    "使い方 / usage:\n"
    "  zir4tool export FILE.hy3           運賃表を UTF-8 の CSV で標準出力へ書く\n"
    "  zir4tool import FILE.csv OUT.hy3   CSV から .hy3 を書く\n"
    "  zir4tool check FILE                .hy3 / …tp.csv / .in4 / .4SP / 運賃表の .csv を調べて 1 "
    "行で答える\n"
    "  zir4tool dump FILE.in4             設定ファイルの全設定をコントロール名つきの JSON で書く\n";

void say(QIODevice& device, const QString& path, const QString& text) {
  device.write((path + QStringLiteral(": ") + text + '\n').toUtf8());
}

// Far above the largest file of any input kind (a fare file of 301 stops with the longest names
// is under 20 MiB), so reading whole never exhausts memory.
constexpr qint64 kMaxInputBytes = 64 << 20;

bool readWhole(const QString& path, QByteArray& bytes, QIODevice& err) {
  QFile file(path);
  if (QFileInfo(path).isFile() && file.size() > kMaxInputBytes) {
    say(err, path,
        QStringLiteral("%1 バイトあり、大きすぎます (上限 %2 バイト)").arg(file.size()).arg(kMaxInputBytes));
    return false;
  }
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    say(err, path,
        QStringLiteral("開けません (%1)")
            .arg(QFileInfo(path).isDir() ? QStringLiteral("フォルダーです") : file.errorString()));
    return false;
  }
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    say(err, path, QStringLiteral("読めません (%1)").arg(file.errorString()));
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
  out.write(FareCsv::write(table.records));
  if (table.trailingBytes > 0)  // the simulator ignores them too, so the table is complete
    say(err, path,
        QStringLiteral("末尾の %1 バイトは停留所の後にあり、CSV には入りません").arg(table.trailingBytes));
  return 0;
}

int importCsv(const QString& csvPath, const QString& outPath, QIODevice& err) {
  // A slip of the arguments must not put a binary file over the table's source.
  const QString canonicalIn = QFileInfo(csvPath).canonicalFilePath();
  if (!canonicalIn.isEmpty() && canonicalIn == QFileInfo(outPath).canonicalFilePath()) {
    say(err, outPath, QStringLiteral("入力の CSV と同じファイルには書けません"));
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
  QSaveFile file(outPath);
  if (!file.open(QIODevice::WriteOnly) || file.write(hy3) != hy3.size() || !file.commit()) {
    say(err, outPath, QStringLiteral("書けません (%1)").arg(file.errorString()));
    return 1;
  }
  return 0;
}

int check(const QString& path, QIODevice& out, QIODevice& err) {
  QByteArray bytes;
  if (!readWhole(path, bytes, err)) return 1;
  const FileCheck::Outcome outcome = FileCheck::check(QFileInfo(path).fileName(), bytes);
  say(outcome.ok ? out : err, path, outcome.line);
  return outcome.ok ? 0 : 1;
}

int dump(const QString& path, QIODevice& out, QIODevice& err) {
  if (FileCheck::kindOf(QFileInfo(path).fileName()) != FileCheck::Kind::Settings) {
    say(err, path, QStringLiteral("設定ファイル (.in4) ではありません"));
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
  out.write(IniLayout::toJson(*values));
  return 0;
}

}  // namespace

int run(const QStringList& args, QIODevice& out, QIODevice& err) {
  const QString command = args.value(0);
  if (command == "export" && args.size() == 2) return exportCsv(args[1], out, err);
  if (command == "import" && args.size() == 3) return importCsv(args[1], args[2], err);
  if (command == "check" && args.size() == 2) return check(args[1], out, err);
  if (command == "dump" && args.size() == 2) return dump(args[1], out, err);
  if (command == "help" || command == "--help" || command == "-h") {
    out.write(kUsage);
    return 0;
  }
  err.write(kUsage);
  return 2;
}

}  // namespace Zir4Tool
