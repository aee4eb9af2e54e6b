// Stand-ins for the state procedures whose screens are not built yet: enter only takes the
// state, frame only renders and presents, leave does nothing. A state's real procedures replace
// its three lines here.
#include "shell/Form1.h"

void TForm1::EnterLogo() { GameState = gsLogo; }
void TForm1::LogoFrame() { RenderFrame(); }
void TForm1::LeaveLogo() {}
void TForm1::EnterOptions() { GameState = gsOptions; }
void TForm1::OptionsFrame() { RenderFrame(); }
void TForm1::LeaveOptions() {}
void TForm1::EnterHighScores() { GameState = gsHighScores; }
void TForm1::HighScoresFrame() { RenderFrame(); }
void TForm1::LeaveHighScores() {}
void TForm1::EnterClearScores() { GameState = gsClearScores; }
void TForm1::ClearScoresFrame() { RenderFrame(); }
void TForm1::LeaveClearScores() {}
void TForm1::EnterPlaying() { GameState = gsPlaying; }
void TForm1::PlayingFrame() { RenderFrame(); }
void TForm1::LeavePlaying() {}
void TForm1::EnterPause() { GameState = gsPause; }
void TForm1::PauseFrame() { RenderFrame(); }
void TForm1::LeavePause() {}
void TForm1::EnterSendScore() { GameState = gsSendScore; }
void TForm1::SendScoreFrame() { RenderFrame(); }
void TForm1::LeaveSendScore() {}
void TForm1::EnterLostLife() { GameState = gsLostLife; }
void TForm1::LostLifeFrame() { RenderFrame(); }
void TForm1::LeaveLostLife() {}
void TForm1::EnterSound() { GameState = gsSound; }
void TForm1::SoundFrame() { RenderFrame(); }
void TForm1::LeaveSound() {}
void TForm1::EnterGraphics() { GameState = gsGraphics; }
void TForm1::GraphicsFrame() { RenderFrame(); }
void TForm1::LeaveGraphics() {}
void TForm1::EnterControls() { GameState = gsControls; }
void TForm1::ControlsFrame() { RenderFrame(); }
void TForm1::LeaveControls() {}
void TForm1::EnterLevelStart() { GameState = gsLevelStart; }
void TForm1::LevelStartFrame() { RenderFrame(); }
void TForm1::LeaveLevelStart() {}
void TForm1::EnterYourCountry() { GameState = gsYourCountry; }
void TForm1::YourCountryFrame() { RenderFrame(); }
void TForm1::LeaveYourCountry() {}
