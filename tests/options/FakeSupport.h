#pragma once
// A support library whose dialogs answer from scripted values and record how they were called.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "support/SupportLibrary.h"

class FakeSupport : public SupportLibrary {
 public:
  int Call_dlg100(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) override {
    ++digitBoxCalls;
    return 1;
  }
  int Call_dlg110(QWidget*, int, const QString&) override { return 1; }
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
  QString GetOsInfo() override { return QStringLiteral("Linux"); }
  int KF4_GetPlgInfo(const QString&, PlgInfo&) override { return 0; }
  void KF4_SetPlgComment(const QString&, QPlainTextEdit*) override {}
  void KF4_SetCorpAddList(const QString&, QComboBox*) override {}
  void KF4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t,
                        int16_t, int16_t, int16_t) override {}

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
