#pragma once
// The announcement tape as the route reset sees it.
#include <QString>

class AnnouncementTape {
 public:
  virtual ~AnnouncementTape() = default;
  // Loads folder + route + "tp.csv"; handles its own failures.
  virtual void LoadTape(const QString& folder, const QString& route) = 0;
};
