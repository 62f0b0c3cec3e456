// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program on fake services: a silent support library, a fixed clock, no sound.
#include <memory>

#include "app/Metrica.h"
#include "board/BoardFakes.h"

inline Metrica::Services fakeServices() {
  Metrica::Services s;
  s.support = std::make_unique<FakeSupport>();
  s.clock = std::make_unique<FakeClock>();
  s.sound = std::make_unique<SilentSoundChannels>();
  return s;
}

// The program started on services with no settings file read or written.
inline std::unique_ptr<Metrica> startedProgram(Metrica::Services services) {
  auto m = std::make_unique<Metrica>(std::move(services));
  m->loadIni = [] {};
  m->saveIni = [] {};
  m->start();
  return m;
}
