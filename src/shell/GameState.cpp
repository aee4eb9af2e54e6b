/*
 * State values are turned into names through one table, and the same table decides which states
 * have procedures.
 */
#include "shell/GameState.h"

namespace {
// Indexed by the state's value, so the empty strings must stay: without the one at 10, gsPlaying
// would no longer sit at 11.
const char* const kNames[gsLast + 1] = {
    "gsExitToMenu",
    "gsEnterName",
    "gsLeftMenu",
    "gsLogo",
    "gsMainMenu",
    "gsHelp",
    "gsOptions",
    "gsHighScores",
    "gsClearScores",
    "gsExitGame",
    "",
    "gsPlaying",
    "gsGameOver",
    "gsChooseDifficulty",
    "gsStageComplete",
    "",
    "gsPause",
    "gsCreateProfile",
    "gsChangeProfile",
    "gsDeleteProfile",
    "",
    "gsYourScore",
    "gsSendScore",
    "gsLostLife",
    "gsSound",
    "gsGraphics",
    "gsControls",
    "gsLevelStart",
    "gsEndGame",
    "gsYourCountry",
    "gsQuit",
    "gsStory",
    "gsHowToPlay",
};
}  // namespace

const char* GameStateName(uint8_t State) { return State <= gsLast ? kNames[State] : ""; }

// The range test comes first to guard the index; gsLeftMenu has a name and so is excluded by hand.
bool HasStateProcedures(uint8_t State) { return State <= gsLast && State != gsLeftMenu && kNames[State][0] != '\0'; }
