// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MetricaIni.h"

#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "widgets/MessageBox.h"

// Keeps references to the board, panel and settings record, so all three must outlive this object;
// the reactions are moved in and owned here.
MetricaIni::MetricaIni(Form1& board, frmCtl& panel, OptionSettings& settings, Reactions reactions)
    : m_board(board), m_panel(panel), m_settings(settings), m_reactions(std::move(reactions)) {}

void MetricaIni::showMessage(const QString& text) {
  // Runs before the box opens, because the program's icon and interface font may not be in place
  // yet during start-up.
  if (m_reactions.beforeMessage) m_reactions.beforeMessage();
  MessageBox::show(&m_panel, text);
}

mdlIniIo::DegitPartInfo MetricaIni::degitPartInfo(int i) {
  const M_Degit* d = m_board.Degit.at(i);
  return {d->Shift(), d->ZeroMode(), d->FillZero()};
}

// Hands out a copy: changes to it reach the live record only through SetOptionInfo.
void MetricaIni::GetOptionInfo(OptionSettings& record) { record = m_settings; }
mdlIniIo::CtrlDataInfo MetricaIni::GetCtrlDataInfo() { return m_panel.GetCtrlDataInfo(); }
mdlIniIo::FormInfo MetricaIni::GetFormInfo() { return m_board.GetFormInfo(); }

// The index goes to the board's Degit unchecked, so the caller must keep it in range. Loading a
// part also discards whatever it was showing.
void MetricaIni::setDegitPart(int i, const mdlIniIo::DegitPartInfo& info, Colour back, Colour base,
                              Colour lit) {
  M_Degit* d = m_board.Degit.at(i);
  d->setZeroMode(info.ZeroMode);
  d->setShift(info.Shift);
  d->setFillZero(info.FillZero);
  d->setBackColor(back);
  d->setBaseForeColor(base);
  d->setDegitForeColor(lit);
  d->setValue(QStringLiteral(" "));  // every cell unlit
}

// Changes colours only; unlike setDegitPart, it leaves the shown values alone.
void MetricaIni::setTimeDegitColours(Colour back, Colour base, Colour lit) {
  for (M_Degit* t : m_board.TimeDegit) {
    t->setBackColor(back);
    t->setBaseForeColor(base);
    t->setDegitForeColor(lit);
  }
}

void MetricaIni::setChimeiColours(Colour back, Colour fore) {
  m_board.ChimeiCtl->setBackColor(back);
  m_board.ChimeiCtl->setForeColor(fore);
}

// The loaded record goes in as the source and m_settings as the target. refreshDialog fills two of
// the reactions, so it has to tolerate running more than once per load.
void MetricaIni::SetOptionInfo(const OptionSettings& record) {
  mdlIniIo::OptionInfoReactions r;
  // The backlight again with the loaded panel settings, in the mode the panel shows.
  r.reapplyBacklight = [this] { m_panel.Option4_Click(m_panel.selectedBacklight()); };
  // The dialog's preview digit takes the Command8 colours as its widgets follow the record.
  r.previewDegitColours = m_reactions.refreshDialog;
  r.SetPlgin = m_reactions.SetPlgin;
  r.refreshControls = m_reactions.refreshDialog;
  mdlIniIo::SetOptionInfo(record, m_settings, r);
}

void MetricaIni::SetCtrlDataInfo(const mdlIniIo::CtrlDataInfo& info) { m_panel.SetCtrlDataInfo(info); }
void MetricaIni::SetFormInfo(const mdlIniIo::FormInfo& info) { m_board.SetFormInfo(info); }

void MetricaIni::SetProp() {
  // An unset SetProp is skipped.
  if (m_reactions.SetProp) m_reactions.SetProp();
}
