// The three dispatchers of the game-state machine: one row of procedures per state value.
#include "shell/Form1.h"

namespace {
// The procedures are member pointers, so a row holds no object and is called on the form that
// dispatches. A row is either filled completely or null in all three places: ProcsOf tests Enter
// alone, and a row with only Enter set would lead to a call through a null pointer in the other
// two dispatchers.
struct TStateProcs {
  void (TForm1::*Enter)();
  void (TForm1::*Frame)();
  void (TForm1::*Leave)();
};

// The state value is the index, so the order of the rows is the mapping: state 16 picks
// EnterPause, PauseFrame and LeavePause. A row added or removed in the middle shifts every state
// after it. Values without procedures keep a null row to hold their place.
const TStateProcs kStates[gsLast + 1] = {
    {&TForm1::EnterExitToMenu, &TForm1::ExitToMenuFrame, &TForm1::LeaveExitToMenu},                    // 0
    {&TForm1::EnterEnterName, &TForm1::EnterNameFrame, &TForm1::LeaveEnterName},                       // 1
    {nullptr, nullptr, nullptr},                                                                       // 2
    {&TForm1::EnterLogo, &TForm1::LogoFrame, &TForm1::LeaveLogo},                                      // 3
    {&TForm1::EnterMainMenu, &TForm1::MainMenuFrame, &TForm1::LeaveMainMenu},                          // 4
    {&TForm1::EnterHelp, &TForm1::HelpFrame, &TForm1::LeaveHelp},                                      // 5
    {&TForm1::EnterOptions, &TForm1::OptionsFrame, &TForm1::LeaveOptions},                             // 6
    {&TForm1::EnterHighScores, &TForm1::HighScoresFrame, &TForm1::LeaveHighScores},                    // 7
    {&TForm1::EnterClearScores, &TForm1::ClearScoresFrame, &TForm1::LeaveClearScores},                 // 8
    {&TForm1::EnterExitGame, &TForm1::ExitGameFrame, &TForm1::LeaveExitGame},                          // 9
    {nullptr, nullptr, nullptr},                                                                       // 10
    {&TForm1::EnterPlaying, &TForm1::PlayingFrame, &TForm1::LeavePlaying},                             // 11
    {&TForm1::EnterGameOver, &TForm1::GameOverFrame, &TForm1::LeaveGameOver},                          // 12
    {&TForm1::EnterChooseDifficulty, &TForm1::ChooseDifficultyFrame, &TForm1::LeaveChooseDifficulty},  // 13
    {&TForm1::EnterStageComplete, &TForm1::StageCompleteFrame, &TForm1::LeaveStageComplete},           // 14
    {nullptr, nullptr, nullptr},                                                                       // 15
    {&TForm1::EnterPause, &TForm1::PauseFrame, &TForm1::LeavePause},                                   // 16
    {&TForm1::EnterCreateProfile, &TForm1::CreateProfileFrame, &TForm1::LeaveCreateProfile},           // 17
    {&TForm1::EnterChangeProfile, &TForm1::ChangeProfileFrame, &TForm1::LeaveChangeProfile},           // 18
    {&TForm1::EnterDeleteProfile, &TForm1::DeleteProfileFrame, &TForm1::LeaveDeleteProfile},           // 19
    {nullptr, nullptr, nullptr},                                                                       // 20
    {&TForm1::EnterYourScore, &TForm1::YourScoreFrame, &TForm1::LeaveYourScore},                       // 21
    {&TForm1::EnterSendScore, &TForm1::SendScoreFrame, &TForm1::LeaveSendScore},                       // 22
    {&TForm1::EnterLostLife, &TForm1::LostLifeFrame, &TForm1::LeaveLostLife},                          // 23
    {&TForm1::EnterSound, &TForm1::SoundFrame, &TForm1::LeaveSound},                                   // 24
    {&TForm1::EnterGraphics, &TForm1::GraphicsFrame, &TForm1::LeaveGraphics},                          // 25
    {&TForm1::EnterControls, &TForm1::ControlsFrame, &TForm1::LeaveControls},                          // 26
    {&TForm1::EnterLevelStart, &TForm1::LevelStartFrame, &TForm1::LeaveLevelStart},                    // 27
    {&TForm1::EnterEndGame, &TForm1::EndGameFrame, &TForm1::LeaveEndGame},                             // 28
    {&TForm1::EnterYourCountry, &TForm1::YourCountryFrame, &TForm1::LeaveYourCountry},                 // 29
    {&TForm1::EnterQuit, &TForm1::QuitFrame, &TForm1::LeaveQuit},                                      // 30
    {&TForm1::EnterStory, &TForm1::StoryFrame, &TForm1::LeaveStory},                                   // 31
    {&TForm1::EnterHowToPlay, &TForm1::HowToPlayFrame, &TForm1::LeaveHowToPlay},                       // 32
};

const TStateProcs* ProcsOf(uint8_t State) {
  // The range test comes first, so the table is not indexed past its end. Out of range and null
  // row give the same answer, and the dispatchers then do nothing, not even the OnStateCall
  // notice.
  if (State > gsLast || kStates[State].Enter == nullptr) return nullptr;
  return &kStates[State];
}
}  // namespace

// Neither leaves the previous state nor writes GameState; the procedures see to both. This is what
// lets PlayingFrame enter gsPause while the level stays loaded, since LeavePlaying, which clears
// it, is not called.
void TForm1::EnterState(uint8_t State) {
  if (const TStateProcs* P = ProcsOf(State)) {
    // Reported before the procedure runs, so nested entries come out outermost first: entering
    // gsPlaying reports 11, then 27 from inside EnterPlaying.
    if (OnStateCall) OnStateCall(TStateCall::scEnter, State);
    (this->*P->Enter)();
  }
}

// A procedure may change GameState midway; the rest of it still runs for the old state, as when
// LogoFrame enters the main menu and then renders.
void TForm1::StateFrame(uint8_t State) {
  if (const TStateProcs* P = ProcsOf(State)) {
    if (OnStateCall) OnStateCall(TStateCall::scFrame, State);
    (this->*P->Frame)();
  }
}

// Chooses no successor: the caller enters the next state or sets GameState itself, as PauseFrame
// does.
void TForm1::LeaveState(uint8_t State) {
  if (const TStateProcs* P = ProcsOf(State)) {
    if (OnStateCall) OnStateCall(TStateCall::scLeave, State);
    (this->*P->Leave)();
  }
}
