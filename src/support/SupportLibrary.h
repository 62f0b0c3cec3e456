// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The maker's support library: dialogs, the system's name, byte-string helpers and the
// ticket plug-in calls. The program uses QtSupportLibrary; tests use a fake.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class QWidget;
class QPainter;
class QPlainTextEdit;
class QComboBox;

// The information record a ticket plug-in reports: fourteen signed 32-bit fields.
struct PlgInfo {
  int32_t reserved = 0;
  int32_t previewWidth = 0;
  int32_t previewHeight = 0;
  int32_t printsDate = 0;
  int32_t printsTime = 0;
  int32_t printsRoute = 0;
  int32_t printsStopName = 0;
  int32_t printsBarcode = 0;
  int32_t barcodeCount = 0;
  int32_t highestRoute = 0;
  int32_t barcodeRouteScheme = 0;
  int32_t firstStop = 0;
  int32_t lastStop = 0;
  int32_t companyChoices = 0;
};

// The 16-byte system-time record of the date chooser (only year, month and day are used).
struct SystemTime {
  uint16_t wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
  uint16_t wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

using CustomColours = std::array<uint32_t, 17>;

class SupportLibrary {
 public:
  virtual ~SupportLibrary() = default;

  // Digit settings box; the three values come back as chosen; 1 means confirmed.
  virtual int Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift, int16_t& fillZero) = 0;
  // Shows text modally.
  virtual int Call_dlg110(QWidget* owner, int mode, const QString& text) = 0;
  // Date chooser; non-zero when a date was picked (year, month, day filled).
  virtual int Call_dlg111(QWidget* owner, SystemTime& time) = 0;
  // File chooser. filter is "label\0pattern\0...\0\0"; empty result when cancelled.
  virtual QString Kf3FileDlg(QWidget* owner, int flags, const QByteArray& filter, const QString& initialName,
                             const QString& title) = 0;
  virtual QString Kf3FolderDlg(QWidget* owner, const QString& prompt) = 0;
  // Colour chooser; colour is 0x00BBGGRR in and out; custom holds the 17 custom colours.
  virtual int Kf3ChooseColor(QWidget* owner, uint32_t& colour, CustomColours& custom) = 0;
  virtual QString GetOsInfo() = 0;

  virtual int LenB_ASCII(const QString& text);
  virtual QString MidB_ASCII(const QString& text, int start, int count);

  // Ticket plug-ins: 0 when path is no usable plug-in, else info is filled.
  virtual int KF4_GetPlgInfo(const QString& path, PlgInfo& info) = 0;
  virtual void KF4_SetPlgComment(const QString& path, QPlainTextEdit* box) = 0;
  virtual void KF4_SetCorpAddList(const QString& path, QComboBox* list) = 0;
  virtual void KF4_DrawSeiriken(const QString& path, QPainter& dc, const QString& stopName, const QString& date,
                                const QString& time, int32_t route, int16_t ticket, int16_t stop,
                                int16_t company) = 0;
};

// Parses "label\0pattern\0label\0pattern\0\0" into a Qt filter "label (pattern);;...".
QString qtFilterFromNulList(const QByteArray& filter);
