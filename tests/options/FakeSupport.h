// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A support library whose dialogs answer from scripted values and record how they were called.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "NullSupportLibrary.h"
#include "support/SupportLibrary.h"

class FakeSupport : public NullSupportLibrary {
 public:
  int Call_dlg100(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) override {
    ++digitBoxCalls;
    return 1;
  }
  int Call_dlg111(QWidget*, SystemTime& time) override {
    ++dateCalls;
    dateGiven = time;
    if (!dateAnswer) return 0;
    time = *dateAnswer;
    return 1;
  }
  QString Kf3FileDlg(QWidget*, int, const QByteArray& filter, const QString& initialName,
                     const QString& title) override {
    fileFilter = filter;
    fileInitial = initialName;
    fileTitle = title;
    return fileAnswer;
  }
  QString Kf3FolderDlg(QWidget*, const QString& prompt) override {
    folderPrompt = prompt;
    return folderAnswer;
  }
  int Kf3ChooseColor(QWidget*, uint32_t& colour, CustomColours& custom) override {
    colourGiven = colour;
    customSeen = custom;
    if (!colourAnswer) return 0;
    colour = *colourAnswer;
    custom[16] = 0x123456;  // the chooser may change the table; the caller keeps it
    return 1;
  }

  int digitBoxCalls = 0;
  std::optional<SystemTime> dateAnswer;
  SystemTime dateGiven{};
  int dateCalls = 0;
  QString fileAnswer, fileInitial, fileTitle;
  QByteArray fileFilter;
  QString folderAnswer, folderPrompt;
  std::optional<uint32_t> colourAnswer;
  uint32_t colourGiven = 0;
  CustomColours customSeen{};
};
