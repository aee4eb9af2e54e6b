// Start and end of the platform layer: SDL with the game's settings (no SDL signal handlers, no
// automatic quit when the window closes: closing goes through the game's own close rules).
#pragma once

// Initialises SDL's video, events and timer parts; false (reported on stderr) when it fails, or
// when SDL found no display and fell back to a headless driver that SDL_VIDEODRIVER did not name.
bool PlatformInit();
void PlatformQuit();

// True while SDL's video runs on a driver without a screen (dummy, offscreen).
bool HeadlessVideoDriver();
