// The game's three looping tunes: the menu, the levels and the finale, each levelled to leave
// the mix headroom (Headroom.h).
#pragma once

#include <string>
#include <vector>

#include "Xm.h"

struct TSong {
  std::string FileName;  // in Sounds/
  TXmModule Module;
};

std::vector<TSong> MakeSongs();
