// What each group of states draws. The world, the level, the GUI, the pointer and the quit
// screen draw here as they join the game; until then a frame is the cleared screen.
#include "shell/Form1.h"

// Playing and the level intro: free killed sprites, move all, level update, particles update,
// level draw, particles draw; during the intro the level number fading out.
void TForm1::DrawPlay() {}

// Screens over the level: the world stands still in the exit question, pause and how-to-play;
// the level (or the end picture), particles, "PAUSE" in pause; then the GUI and the pointer.
void TForm1::DrawOverLevel() {}

// The quit screen, the pointer and the particles.
void TForm1::DrawQuitScreen() {}

// The logos: move and draw all sprites (killed ones stay until the main menu frees them), the
// pointer, the particles.
void TForm1::DrawLogo() {}

// The menus: GUI update, the state's picture (clouds, background, sprites, frame, logo, GUI,
// help page, story page), then the pointer and the particles.
void TForm1::DrawMenu() {}
