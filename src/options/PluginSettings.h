// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The ticket plug-in side of the options dialog: loading a plug-in's information into the
// property list, notes, preview size and company list (SetPlgin), and the choose and clear
// buttons. It holds no window's widgets: what the dialog's page and the control panel show it
// tells by signals, as plain values.
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "settings/OptionSettings.h"

class QWidget;

class PluginSettings : public QObject {
  Q_OBJECT

 public:
  PluginSettings(SupportLibrary& support, OptionSettings& settings);

  // 0 when path is empty or no usable plug-in (nothing changes then), else 2.
  int32_t SetPlgin(const QString& path);
  // "..." of the plug-in page: choose a file and load it.
  void Command1_Click(QWidget* owner);
  // The clear button: forget the path, empty the property list and the notes.
  void Command11_Click();

  // Tells again what the last loaded plug-in showed (lines, notes, path), for a dialog built
  // after plug-ins were loaded.
  void announce();

  // The lines of the property list for an information record.
  static QStringList propertyLines(const PlgInfo& info);

  // The message and title of the box a file that is no usable plug-in gets.
  static QString loadError();
  static QString loadErrorTitle();

 signals:
  // The plug-in page's property lines, notes and path.
  void linesShown(const QStringList& lines);
  void notesShown(const QString& notes);
  void pathShown(const QString& path);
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
  QString m_notes;

  SupportLibrary& m_support;
  OptionSettings& m_settings;
};
