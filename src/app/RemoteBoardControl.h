// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The remote control's commands on the route state: each the click of its button, with the
// button's rules, and a running trip paused first as a click of the user's pauses it.
#include <functional>

#include "remote/BoardControl.h"

class RouteController;

class RemoteBoardControl final : public BoardControl {
 public:
  RemoteBoardControl(RouteController& route, std::function<void()> intervened)
      : m_route(route), m_intervened(std::move(intervened)) {}

  bool canRun(Command command, QString* why) const override;
  bool reset(int route, int section, QString* why) override;
  void run(Command command) override;
  State state() const override;

 private:
  RouteController& m_route;
  std::function<void()> m_intervened;
};
