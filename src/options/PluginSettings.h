// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket plug-in side of the options dialog: loading a plug-in's information into the
// property list, notes, preview size and company list (SetPlgin), and the choose and clear
// buttons. It works on widgets the dialog hands over; what belongs to the control panel (a
// higher layer) it tells by signals, as plain values.
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "settings/OptionSettings.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QWidget;

class PluginSettings : public QObject {
  Q_OBJECT

 public:
  struct Targets {
    QListWidget* List1 = nullptr;                      // property lines
    QPlainTextEdit* txtPlginComment = nullptr;         // the plug-in's notes
    QLineEdit* txtSeiriPlgDir = nullptr;               // shows the path; may be null
  };

  PluginSettings(SupportLibrary& support, OptionSettings& settings, Targets targets);

  // 0 when path is empty or no usable plug-in (nothing changes then), else 2.
  int32_t SetPlgin(const QString& path);
  // "..." of the plug-in page: choose a file and load it.
  void Command1_Click(QWidget* owner);
  // The clear button: forget the path, empty the property list and the notes.
  void Command11_Click();

  // Hands over the dialog's widgets once the dialog is built (it may be built after plug-ins
  // were loaded) and fills them with what the last loaded plug-in put there.
  void attach(QListWidget* List1, QPlainTextEdit* txtPlginComment, QLineEdit* txtSeiriPlgDir);

  // The lines of the property list for an information record.
  static QStringList propertyLines(const PlgInfo& info);

  // The message and title of the box a file that is no usable plug-in gets.
  static QString loadError();
  static QString loadErrorTitle();

 signals:
  // The loaded plug-in's ticket size in pixels, for the preview picture.
  void previewSized(const QSize& size);
  // The chooser empties the company list before it loads.
  void companiesCleared();
  // A loaded plug-in's company-name choices, to add to the company list.
  void companiesAdded(const QStringList& names);

 private:
  void setPath(const QString& path);

  // What the property list and the notes show, kept for widgets handed over later.
  QStringList m_lines;
  QString m_commentOf;  // the plug-in whose notes are shown; empty after clearing

  SupportLibrary& m_support;
  OptionSettings& m_settings;
  Targets m_targets;
};
