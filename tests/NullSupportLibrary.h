// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A support library whose every operation does nothing: test fakes derive from it and
// override only what they script or record.
#include "support/SupportLibrary.h"

class NullSupportLibrary : public SupportLibrary {
 public:
  int Call_dlg100(QWidget*, int16_t, int16_t&, int16_t&, int16_t&) override { return 0; }
  int Call_dlg110(QWidget*, int, const QString&) override { return 1; }
  int Call_dlg111(QWidget*, SystemTime&) override { return 0; }
  QString Kf3FileDlg(QWidget*, int, const QByteArray&, const QString&, const QString&) override { return {}; }
  QString Kf3FolderDlg(QWidget*, const QString&) override { return {}; }
  int Kf3ChooseColor(QWidget*, uint32_t&, CustomColours&) override { return 0; }
  QString GetOsInfo() override { return QStringLiteral("Linux"); }
  int KF4_GetPlgInfo(const QString&, PlgInfo&) override { return 0; }
  void KF4_SetPlgComment(const QString&, QPlainTextEdit*) override {}
  void KF4_SetCorpAddList(const QString&, QComboBox*) override {}
  void KF4_DrawSeiriken(const QString&, QPainter&, const QString&, const QString&, const QString&, int32_t, int16_t,
                        int16_t, int16_t) override {}
};
