// Stand-ins for the state procedures whose screens are not built yet: enter only takes the
// state, frame only renders and presents, leave does nothing. A state's real procedures replace
// its three lines here.
#include "shell/Form1.h"

void TForm1::EnterExitToMenu() { GameState = gsExitToMenu; }
void TForm1::ExitToMenuFrame() { RenderFrame(); }
void TForm1::LeaveExitToMenu() {}
void TForm1::EnterEnterName() { GameState = gsEnterName; }
void TForm1::EnterNameFrame() { RenderFrame(); }
void TForm1::LeaveEnterName() {}
void TForm1::EnterLogo() { GameState = gsLogo; }
void TForm1::LogoFrame() { RenderFrame(); }
void TForm1::LeaveLogo() {}
void TForm1::EnterMainMenu() { GameState = gsMainMenu; }
void TForm1::MainMenuFrame() { RenderFrame(); }
void TForm1::LeaveMainMenu() {}
void TForm1::EnterHelp() { GameState = gsHelp; }
void TForm1::HelpFrame() { RenderFrame(); }
void TForm1::LeaveHelp() {}
void TForm1::EnterOptions() { GameState = gsOptions; }
void TForm1::OptionsFrame() { RenderFrame(); }
void TForm1::LeaveOptions() {}
void TForm1::EnterHighScores() { GameState = gsHighScores; }
void TForm1::HighScoresFrame() { RenderFrame(); }
void TForm1::LeaveHighScores() {}
void TForm1::EnterClearScores() { GameState = gsClearScores; }
void TForm1::ClearScoresFrame() { RenderFrame(); }
void TForm1::LeaveClearScores() {}
void TForm1::EnterExitGame() { GameState = gsExitGame; }
void TForm1::ExitGameFrame() { RenderFrame(); }
void TForm1::LeaveExitGame() {}
void TForm1::EnterPlaying() { GameState = gsPlaying; }
void TForm1::PlayingFrame() { RenderFrame(); }
void TForm1::LeavePlaying() {}
void TForm1::EnterGameOver() { GameState = gsGameOver; }
void TForm1::GameOverFrame() { RenderFrame(); }
void TForm1::LeaveGameOver() {}
void TForm1::EnterChooseDifficulty() { GameState = gsChooseDifficulty; }
void TForm1::ChooseDifficultyFrame() { RenderFrame(); }
void TForm1::LeaveChooseDifficulty() {}
void TForm1::EnterStageComplete() { GameState = gsStageComplete; }
void TForm1::StageCompleteFrame() { RenderFrame(); }
void TForm1::LeaveStageComplete() {}
void TForm1::EnterPause() { GameState = gsPause; }
void TForm1::PauseFrame() { RenderFrame(); }
void TForm1::LeavePause() {}
void TForm1::EnterCreateProfile() { GameState = gsCreateProfile; }
void TForm1::CreateProfileFrame() { RenderFrame(); }
void TForm1::LeaveCreateProfile() {}
void TForm1::EnterChangeProfile() { GameState = gsChangeProfile; }
void TForm1::ChangeProfileFrame() { RenderFrame(); }
void TForm1::LeaveChangeProfile() {}
void TForm1::EnterDeleteProfile() { GameState = gsDeleteProfile; }
void TForm1::DeleteProfileFrame() { RenderFrame(); }
void TForm1::LeaveDeleteProfile() {}
void TForm1::EnterYourScore() { GameState = gsYourScore; }
void TForm1::YourScoreFrame() { RenderFrame(); }
void TForm1::LeaveYourScore() {}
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
void TForm1::EnterEndGame() { GameState = gsEndGame; }
void TForm1::EndGameFrame() { RenderFrame(); }
void TForm1::LeaveEndGame() {}
void TForm1::EnterYourCountry() { GameState = gsYourCountry; }
void TForm1::YourCountryFrame() { RenderFrame(); }
void TForm1::LeaveYourCountry() {}
void TForm1::EnterQuit() { GameState = gsQuit; }
void TForm1::QuitFrame() { RenderFrame(); }
void TForm1::LeaveQuit() {}
void TForm1::EnterStory() { GameState = gsStory; }
void TForm1::StoryFrame() { RenderFrame(); }
void TForm1::LeaveStory() {}
void TForm1::EnterHowToPlay() { GameState = gsHowToPlay; }
void TForm1::HowToPlayFrame() { RenderFrame(); }
void TForm1::LeaveHowToPlay() {}
