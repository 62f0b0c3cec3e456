// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/PluginSettings.h"

#include <QComboBox>
#include <QPlainTextEdit>

#include "support/Cp932.h"
#include "widgets/MessageBox.h"

namespace {

// Loads a ticket plug-in's information through the support library, turns it into display lines
// and notes, and tells the result by signals. SetPlgin fills the cached lines and notes but leaves
// the path alone; Command1_Click stores the path once a load has succeeded, and Command11_Click
// empties all three. announce repeats the cached state for a listener that connects late.
QString possible(int32_t flag) {
  return flag == 1 ? PluginSettings::tr("---> 可能") : PluginSettings::tr("---> 不可");
}

}  // namespace

PluginSettings::PluginSettings(SupportLibrary& support, OptionSettings& settings)
    : m_support(support), m_settings(settings) {}

QStringList PluginSettings::propertyLines(const PlgInfo& i) {
  QStringList lines{
      tr("日付の印字 %1").arg(possible(i.printsDate)),
      tr("時刻の印字 %1").arg(possible(i.printsTime)),
      tr("系統番号の印字 %1").arg(possible(i.printsRoute)),
      tr("停名の印字 %1").arg(possible(i.printsStopName)),
      tr("バーコード印字 %1").arg(possible(i.printsBarcode)),
  };
  // A plug-in with barcodes gives ten lines in all, one without gives six.
  if (i.printsBarcode == 1) {
    lines << tr("バーコード本数 ---> %1").arg(i.barcodeCount)
          << tr("バーコード系統方式 %1")
                 .arg(i.barcodeRouteScheme == 1 ? tr("---> 連番式") : tr("---> 系統番号＋往復フラグ"))
          << tr("設定可能な系統範囲 ---> 1 ～ %1").arg(i.highestRoute)
          << tr("停留所認識範囲 ---> %1 ～ %2").arg(i.firstStop).arg(i.lastStop);
  }
  // possible() answers 可能 to exactly 1, so the count is cut to 0 or 1 first; 3 choices passed
  // straight in would read 不可.
  lines << tr("社名切り替え:%1").arg(possible(i.companyChoices >= 1 ? 1 : 0));
  return lines;
}

QString PluginSettings::loadError() { return tr("指定したファイルはプラグインでないか、内容が不正です"); }
QString PluginSettings::loadErrorTitle() { return tr("プラグインロードエラー"); }

int32_t PluginSettings::SetPlgin(const QString& path) {
  if (path.isEmpty()) return 0;
  PlgInfo info{};
  // Asked before anything is cached or signalled, so a refused file leaves the lines and notes of
  // the previous plug-in in place.
  if (m_support.KF4_GetPlgInfo(path, info) == 0) return 0;
  m_lines = propertyLines(info);
  // The library writes into boxes it is given; these are ours, the texts go out as data.
  QPlainTextEdit notes;
  m_support.KF4_SetPlgComment(path, &notes);
  m_notes = notes.toPlainText();
  emit notesShown(m_notes);
  emit linesShown(m_lines);
  emit previewSized(QSize(info.previewWidth, info.previewHeight));
  // Adds to the list; only the chooser empties it first.
  if (info.companyChoices >= 1) {
    QComboBox names;
    m_support.KF4_SetCorpAddList(path, &names);
    QStringList added;
    for (int i = 0; i < names.count(); ++i) added << names.itemText(i);
    emit companiesAdded(added);
  }
  return 2;
}

void PluginSettings::Command1_Click(QWidget* owner) {
  // The filter crosses as code page 932: label, NUL, pattern, NUL, NUL.
  QByteArray nulList = Cp932::encode(tr("整理券プラグイン(*.4SP)"));
  // The NULs go in as single characters, because a string argument would end at its first NUL.
  nulList.append('\0').append("*.4SP").append('\0').append('\0');
  const QString chosen = m_support.Kf3FileDlg(owner, 0, nulList, QString(), tr("プラグインの選択"));
  if (chosen.isEmpty()) return;
  // Loading only appends company names, so without this a second choice would pile onto the first.
  emit companiesCleared();
  if (SetPlgin(chosen) != 0) {
    setPath(chosen);
    return;
  }
  MessageBox::show(owner, loadError(), loadErrorTitle(), QMessageBox::Critical, QMessageBox::Ok);
}

void PluginSettings::announce() {
  emit linesShown(m_lines);
  emit notesShown(m_notes);
  emit pathShown(m_settings.txtSeiriPlgDir);
}

void PluginSettings::Command11_Click() {
  m_lines.clear();
  m_notes.clear();
  setPath(QString());
  emit linesShown(m_lines);
  emit notesShown(m_notes);
}

void PluginSettings::setPath(const QString& path) {
  // The record is written before the signal, so a listener that reads the settings finds the new
  // path.
  m_settings.txtSeiriPlgDir = path;
  emit pathShown(path);
}
