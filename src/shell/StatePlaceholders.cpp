// Stand-ins for the state procedures whose screens are not built yet: enter only takes the
// state, frame only renders and presents, leave does nothing. A state's real procedures replace
// its three lines here.
#include "shell/Form1.h"

void TForm1::EnterLogo() { GameState = gsLogo; }
void TForm1::LogoFrame() { RenderFrame(); }
void TForm1::LeaveLogo() {}
void TForm1::EnterPlaying() { GameState = gsPlaying; }
void TForm1::PlayingFrame() { RenderFrame(); }
void TForm1::LeavePlaying() {}
void TForm1::EnterPause() { GameState = gsPause; }
void TForm1::PauseFrame() { RenderFrame(); }
void TForm1::LeavePause() {}
void TForm1::EnterLostLife() { GameState = gsLostLife; }
void TForm1::LostLifeFrame() { RenderFrame(); }
void TForm1::LeaveLostLife() {}
void TForm1::EnterLevelStart() { GameState = gsLevelStart; }
void TForm1::LevelStartFrame() { RenderFrame(); }
void TForm1::LeaveLevelStart() {}
