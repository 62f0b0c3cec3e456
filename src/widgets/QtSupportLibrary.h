// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The support library as real Qt dialogs, and ticket plug-ins read as data.
#include "support/SupportLibrary.h"

// Implements the SupportLibrary interface, so callers holding the base type get Qt dialogs and
// plug-in data without knowing this class. It has no fields of its own: what a call needs comes in
// as arguments, and results go back through the return value or the references.
class QtSupportLibrary : public SupportLibrary {
 public:
  // The three references supply the starting choices and are overwritten together, only on OK.
  int Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) override;
  int Call_dlg110(QWidget* owner, int mode, const QString& text) override;
  int Call_dlg111(QWidget* owner, SystemTime& time) override;
  QString Kf3FileDlg(QWidget* owner, int flags, const QByteArray& filter, const QString& initialName,
                     const QString& title) override;
  QString Kf3FolderDlg(QWidget* owner, const QString& prompt) override;
  // On cancel colour is unchanged, but custom may still have been updated.
  int Kf3ChooseColor(QWidget* owner, uint32_t& colour, CustomColours& custom) override;
  QString GetOsInfo() override;

  int KF4_GetPlgInfo(const QString& path, PlgInfo& info) override;
  void KF4_SetPlgComment(const QString& path, QPlainTextEdit* box) override;
  void KF4_SetCorpAddList(const QString& path, QComboBox* list) override;
  void KF4_DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName, const QString& date,
                        const QString& time, int32_t route, int16_t ticket, int16_t stop, int16_t company) override;
};
