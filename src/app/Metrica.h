#pragma once
// Owns the three windows and the services, and runs the start-up and quit sequences.
#include <memory>

#include "route/DataIo.h"

class Metrica {
 public:
  Metrica();
  ~Metrica();
  void start();

  DataIo::RouteState route;
};
