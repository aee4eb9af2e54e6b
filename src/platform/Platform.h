// Start and end of the platform layer: SDL with the game's settings (no SDL signal handlers, no
// automatic quit when the window closes: closing goes through the game's own close rules).
#pragma once

// Initialises SDL's video, events and timer parts; false (reported on stderr) when it fails.
bool PlatformInit();
void PlatformQuit();
