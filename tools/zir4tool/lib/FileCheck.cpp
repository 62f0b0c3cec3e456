#include "FileCheck.h"

#include "Hy3Check.h"

namespace FileCheck {

Kind kindOf(const QString& fileName) {
  const QString name = fileName.toLower();
  if (name.endsWith(".hy3")) return Kind::FareTable;
  if (name.endsWith("tp.csv")) return Kind::TapeScript;
  if (name.endsWith(".in4")) return Kind::Settings;
  if (name.endsWith(".4sp")) return Kind::TicketPlugin;
  return Kind::Unknown;
}

namespace {

Outcome checkFareTable(const QByteArray& bytes) {
  const Hy3Check::Result table = Hy3Check::read(bytes);
  if (table.problem) return {false, table.problem->text()};
  return {true, Hy3Check::summary(table)};
}

}  // namespace

Outcome check(const QString& fileName, const QByteArray& bytes) {
  switch (kindOf(fileName)) {
    case Kind::FareTable:
      return checkFareTable(bytes);
    case Kind::TapeScript:
    case Kind::Settings:
    case Kind::TicketPlugin:
    case Kind::Unknown:
      break;
  }
  return {false, QStringLiteral("どの種類のファイルか名前から分かりません (.hy3, …tp.csv, .in4, .4SP のどれかにしてください)")};
}

}  // namespace FileCheck
