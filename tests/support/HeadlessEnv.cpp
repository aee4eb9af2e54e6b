/*
 * Sets three SDL environment variables, keeping values that already exist.
 */
#include "support/HeadlessEnv.h"

#include <stdlib.h>

void UseHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
}
