#include "app/Metrica.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include "app/BoardForPanel.h"
#include "board/Form1.h"
#include "digit/M_Degit.h"
#include "route/frmCtl.h"
#include "scroller/ChimeiCtl_B.h"
#include "support/Colour.h"
#include "support/QtSupportLibrary.h"

namespace {

// Until a speech engine is wired in, a route's script is simply not loaded.
class NoTape final : public AnnouncementTape {
 public:
  void LoadTape(const QString&, const QString&) override {}
};

}  // namespace

Metrica::Metrica(Services services)
    : m_support(std::move(services.support)),
      m_clock(std::move(services.clock)),
      m_sound(std::move(services.sound)),
      m_tape(std::move(services.tape)) {
  if (!m_support) m_support = std::make_unique<QtSupportLibrary>();
  if (!m_clock) m_clock = std::make_unique<QtUiClock>();
  if (!m_sound) m_sound = std::make_unique<SilentSoundChannels>();
  if (!m_tape) m_tape = std::make_unique<NoTape>();
}

Metrica::~Metrica() {
  // The panel refers to the board and the tape; it goes first.
  m_panel.reset();
  m_boardForPanel.reset();
  m_board.reset();
}

QPoint Metrica::boardStartPosition(const QRect& screen) { return screen.topLeft(); }

QPoint Metrica::panelStartPosition(const QRect& screen, const QSize& panelFrame) {
  return {screen.x() + screen.width() - panelFrame.width(), screen.y() + screen.height() - panelFrame.height()};
}

void Metrica::createWindows() {
  m_board = std::make_unique<Form1>(*m_support, *m_clock);
  m_boardForPanel = std::make_unique<BoardForPanel>(*m_board);
  m_panel = std::make_unique<frmCtl>(
      route, PanelServices{&settings, m_boardForPanel.get(), m_sound.get(), m_tape.get(), m_support.get(), m_clock.get()});
  frmCtl::Hooks hooks;
  hooks.backlight = [this](int mode) { backlight(mode); };
  hooks.saveIni = [this] {
    if (saveIni) saveIni();
  };
  hooks.endProgram = [this] { endProgram(); };
  m_panel->setHooks(std::move(hooks));
  m_board->setControlPanel(m_panel.get());
}

void Metrica::applyDisplaySettings() {
  Form1& b = *m_board;
  const OptionSettings& o = settings;
  for (int i = 1; i <= Form1::kFareParts; ++i) b.lblSeiriNum[i]->setVisible(o.Check1 != 0);
  b.SeirikenNumSet(o.Combo2, o.Check2);
  for (int i = 1; i <= Form1::kFareParts; ++i) {
    b.Degit[i]->setBackColor(o.Command8[0]);
    b.Degit[i]->setBaseForeColor(o.Command8[1]);
    b.Degit[i]->setDegitForeColor(o.Command8[2]);
  }
  for (M_Degit* t : b.TimeDegit) {
    t->setBackColor(o.Command8[0]);
    t->setBaseForeColor(o.Command8[1]);
    t->setDegitForeColor(o.Command8[2]);
  }
  b.ChimeiCtl->setBackColor(o.Command9[0]);
  b.ChimeiCtl->setForeColor(o.Command9[1]);
  b.ChimeiCtl->setFontMode(o.Combo3);
  b.ChimeiCtl->setFontBold(isChecked(o.Check4));
  backlight(m_panel->selectedBacklight());
}

void Metrica::backlight(int mode) {
  if (mode < 0 || mode > 2) return;
  Form1& b = *m_board;
  b.setPicture(b.imgRes[mode]);
  const QColor c = colourFromBgr(settings.Command5[mode]);
  for (int i = 1; i <= Form1::kFareParts; ++i) {
    QPalette pal = b.lblSeiriNum[i]->palette();
    pal.setColor(QPalette::WindowText, c);
    b.lblSeiriNum[i]->setPalette(pal);
  }
}

void Metrica::start() {
  createWindows();
  Form1& board = *m_board;
  frmCtl& panel = *m_panel;

  board.FareDegitSet();
  // The panel is loaded, not shown, before the model's defaults are applied.
  panel.Form_Load();
  board.PanelDefaultSet(settings, [this] { applyDisplaySettings(); });

  // The panel comes first on screen, raised above the other windows without moving.
  panel.show();
  panel.raise();

  const QScreen* screen = board.screen() ? board.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  board.move(boardStartPosition(area));
  panel.move(panelStartPosition(area, panel.frameGeometry().size()));

  board.applyShape();
  board.update();

  if (loadIni) loadIni();
  board.show();
}

void Metrica::endProgram() {
  if (m_panel) m_panel->hide();
  if (m_board) m_board->hide();
  QCoreApplication::exit(0);
}
