// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/Backlight.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <new>

#include "board/Form1.h"
#include "settings/OptionSettings.h"
#include "support/ApiLib.h"
#include "support/VbError.h"
#include "widgets/Colour.h"
#include "widgets/MessageBox.h"

namespace Backlight {

// Switches the board to a backlight mode by setting its background picture and then the colour of
// the ticket-number labels. Option4_Click drives the rest: it checks the mode, takes the colour
// from the settings, and shows either the user's file, read through loadPanelPicture, or the
// picture held in imgRes. Failures travel as VbError::Error numbers or bad_alloc to its handlers,
// which build a message with errorText. The labels are coloured after the handlers, so a failed
// picture does not stop them.
int userPanelButton(int mode) {
  // Mode 1, for example, gives button 2. The index is not checked, so mode must already be 0 to 2.
  static constexpr int kUser[3] = {6, 2, 5};
  return kUser[mode];
}

int builtInButton(int mode) {
  static constexpr int kBuiltIn[3] = {7, 3, 4};
  return kBuiltIn[mode];
}

QImage loadPanelPicture(const QString& path, const QSize& board) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw VbError::Error(VbError::openFailure(path));
  QImageReader reader(&file);
  // The content alone decides the format, so a JPEG named .bmp still loads.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "bmp" && format != "gif" && format != "jpeg") throw VbError::Error(VbError::InvalidPicture);
  // Decode only what the board shows: it draws the picture unscaled from its top-left corner,
  // and a large photo need not be held whole. Reader limits refuse absurd sizes (481).
  const QSize size = reader.size();
  const QRect shown(QPoint(0, 0), board);
  // Without a valid size no clip is set, and the crop after reading does the work.
  if (size.isValid()) reader.setClipRect(QRect(QPoint(0, 0), size).intersected(shown));
  QImage image;
  if (!reader.read(&image) || image.isNull()) throw VbError::Error(VbError::InvalidPicture);
  // Handlers that ignore the clip give the whole picture.
  return image.rect().intersected(shown) == image.rect() ? image
                                                         : image.copy(image.rect().intersected(shown));
}

QString errorText(int number) {
  switch (number) {
    case 7:
    case 28:
    case 51:
      return QCoreApplication::translate(
          "Backlight",
          "　内部的なエラーです。かざみ堂へ報告してください。エラー場所：frmCtl.Option4_Click()");
    case 53:
    case 75:
    case 76:
      return QCoreApplication::translate("Backlight",
                                         "　画像ファイルが見つからないか、指定している場所が不正です。");
    case 57:
    case 68:
      return QCoreApplication::translate("Backlight", "　デバイスエラーもしくは準備が出来ていません。");
    case 481:
      return QCoreApplication::translate("Backlight",
                                         "　指定した画像の内容が不正です。この部分では扱えません。");
    default:
      // Numbers without a text still appear in the message, just with nothing after the code.
      return QString();
  }
}

void setLabelColour(QLabel* label, uint32_t colour) {
  QPalette pal = label->palette();
  // Only the text role changes; the rest of the label's palette is kept.
  pal.setColor(QPalette::WindowText, colourFromBgr(colour));
  label->setPalette(pal);
}

uint32_t labelColour(const QLabel* label) {
  return bgrFromColour(label->palette().color(QPalette::WindowText));
}

void Option4_Click(Form1& board, const OptionSettings& settings, int mode) {
  uint32_t colour = 0;
  try {
    // Must precede every lookup by mode. When it throws, colour is still 0, and the labels get
    // that.
    if (mode < 0 || mode > 2) throw VbError::Error(VbError::SubscriptOutOfRange);
    colour = settings.Command5[mode];
    // Both buttons must be set for the user's file; otherwise the built-in picture is used.
    if (settings.Option3[1] && settings.Option3[userPanelButton(mode)]) {
      const QString& path = settings.txtSelectPanel[mode];
      int listingError = 0;
      const bool found = ApiLib::FileExists(path, &listingError);
      // A failed lookup is reported, unlike a file that is merely absent.
      if (listingError != 0) throw VbError::Error(listingError);
      // A user file that is not there leaves the board's picture as it is.
      if (found) board.setPicture(QPixmap::fromImage(loadPanelPicture(path, QSize(Form1::kWidth, Form1::kHeight))));
    } else {
      board.setPicture(board.imgRes[mode]);
    }
  } catch (const VbError::Error& e) {
    MessageBox::show(&board,
                     QCoreApplication::translate("Backlight", "エラーです。\r\n\r\nエラーコード：%1%2")
                         .arg(e.number())
                         .arg(errorText(e.number())),
                     QCoreApplication::translate("Backlight", "エラー"), QMessageBox::Critical,
                     QMessageBox::Ok);
  } catch (const std::bad_alloc&) {
    MessageBox::show(
        &board,
        QCoreApplication::translate("Backlight", "エラーです。\r\n\r\nエラーコード：7%1").arg(errorText(7)),
        QCoreApplication::translate("Backlight", "エラー"), QMessageBox::Critical, QMessageBox::Ok);
  }
  // Starts at 1 because label 0 is the hidden template.
  for (int n = 1; n <= Form1::kFareParts; ++n)
    if (QLabel* label = board.lblSeiriNum[n]) setLabelColour(label, colour);
}

}  // namespace Backlight
