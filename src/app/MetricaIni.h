// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows as the settings file reaches them (mdlIniIo::IniWindows): the board's digit
// parts and position, the control panel's block, and the options record with the dialog's
// reactions, which Metrica passes in because the dialog and SetProp are wired there.
#include <functional>

#include "settings/mdlIniIo.h"

class Form1;
class frmCtl;

class MetricaIni : public mdlIniIo::IniWindows {
 public:
  struct Reactions {
    std::function<void()> SetProp;                    // frmOption.SetProp: display settings onto the board
    std::function<void()> refreshDialog;              // frmOption's widgets follow the record
    std::function<int32_t(const QString&)> SetPlgin;  // the plug-in page
    std::function<void()> beforeMessage;              // a message box is about to open
  };

  MetricaIni(Form1& board, frmCtl& panel, OptionSettings& settings, Reactions reactions);

  void showMessage(const QString& text) override;
  mdlIniIo::DegitPartInfo degitPartInfo(int i) override;
  void GetOptionInfo(OptionSettings& record) override;
  mdlIniIo::CtrlDataInfo GetCtrlDataInfo() override;
  mdlIniIo::FormInfo GetFormInfo() override;
  void setDegitPart(int i, const mdlIniIo::DegitPartInfo& info, Colour back, Colour base,
                    Colour lit) override;
  void setTimeDegitColours(Colour back, Colour base, Colour lit) override;
  void setChimeiColours(Colour back, Colour fore) override;
  void SetOptionInfo(const OptionSettings& record) override;
  void SetCtrlDataInfo(const mdlIniIo::CtrlDataInfo& info) override;
  void SetFormInfo(const mdlIniIo::FormInfo& info) override;
  void SetProp() override;

 private:
  Form1& m_board;
  frmCtl& m_panel;
  OptionSettings& m_settings;
  Reactions m_reactions;
};
