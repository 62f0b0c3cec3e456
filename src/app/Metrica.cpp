#include "app/Metrica.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "board/Form1.h"
#include "sound/AnnouncementTape.h"
#include "sound/SoundChannels.h"
#include "support/QtSupportLibrary.h"
#include "support/UiClock.h"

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

Metrica::~Metrica() = default;

QPoint Metrica::boardStartPosition(const QRect& screen) { return screen.topLeft(); }

QPoint Metrica::panelStartPosition(const QRect& screen, const QSize& panelFrame) {
  return {screen.x() + screen.width() - panelFrame.width(), screen.y() + screen.height() - panelFrame.height()};
}

void Metrica::createWindows() {
  m_board = std::make_unique<Form1>(*m_support, *m_clock);
}

void Metrica::applyDisplaySettings() {}

void Metrica::start() {
  createWindows();
  Form1& board = *m_board;

  board.FareDegitSet();
  board.PanelDefaultSet(settings, [this] { applyDisplaySettings(); });

  // The panel comes first on screen, raised above the other windows without moving.
  if (m_panelWindow) {
    m_panelWindow->show();
    m_panelWindow->raise();
  }

  const QScreen* screen = board.screen() ? board.screen() : QGuiApplication::primaryScreen();
  const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  board.move(boardStartPosition(area));
  if (m_panelWindow) m_panelWindow->move(panelStartPosition(area, m_panelWindow->frameGeometry().size()));

  board.applyShape();
  board.update();

  if (loadIni) loadIni();
  board.show();
}

void Metrica::quit() {
  if (m_board) m_board->setChimei(QString());
  if (m_board) m_board->DeleteRgn();
  m_sound->CloseAllSnd();
  if (saveIni) saveIni();
  QCoreApplication::exit(0);
}
