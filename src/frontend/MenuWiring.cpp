// Every menu button of the game, in one table: its name in the screen file and its handler.
// A button the screen file lacks is skipped.
#include <array>

#include "frontend/HighScores.h"
#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"
#include "frontend/Options.h"
#include "frontend/SendScore.h"

namespace {
// A plain function pointer holds no object, so a handler is given nothing but the clicked control.
struct TButtonWiring {
  const char* Name;
  void (*Handler)(TGuiControl* Sender);
};

// The size must match the rows: too small does not compile, too large leaves trailing rows with a
// null name and handler. For b_prehistory_next this is only the starting handler: EnterStory sets
// StoryNextClick again, and StoryNextClick swaps in StartPlayClick once StoryPage reaches 3.
const std::array<TButtonWiring, 55> kButtons = {{
    // Main menu.
    {"b_mainmenu_startgame", &StartGameClick},
    {"b_mainmenu_highscore", &HighScoreClick},
    {"b_mainmenu_options", &OptionsClick},
    {"b_mainmenu_help", &HelpClick},
    {"b_mainmenu_exit", &ExitClick},
    {"b_mainmenu_presshere", &PressHereClick},
    {"b_mainmenu_logo", &LogoClick},
    // Quit confirmation and help pages.
    {"b_exit_yes", &ExitYesClick},
    {"b_exit_no", &ExitNoClick},
    {"b_help_back", &HelpBackClick},
    {"b_help_previous", &HelpPreviousClick},
    {"b_help_next", &HelpNextClick},
    // High scores.
    {"b_highscore_back", &HighScoreBackClick},
    {"b_highscore_clear", &HighScoreClearClick},
    {"b_highscore_view", &HighScoreViewClick},
    {"b_highscore_easy", &ShowEasyScores},
    {"b_highscore_medium", &ShowMediumScores},
    {"b_highscore_hard", &ShowHardScores},
    {"b_clear_yes", &ClearYesClick},
    {"b_clear_no", &ClearNoClick},
    // Profiles.
    {"b_change_back", &ChangeBackClick},
    {"b_change_delete", &ChangeDeleteClick},
    {"b_change_create", &ChangeCreateClick},
    {"b_create_create", &CreateProfileClick},
    {"b_delete_yes", &DeleteYesClick},
    {"b_delete_no", &DeleteNoClick},
    {"b_entername_create", &EnterNameCreateClick},
    // Options.
    {"b_options_back", &OptionsBackClick},
    {"b_options_graphics", &OptionsGraphicsClick},
    {"b_options_sound", &OptionsSoundClick},
    {"b_options_controls", &OptionsControlsClick},
    {"b_sound_back", &SoundBackClick},
    {"b_sound_musicmin", &MusicDownClick},
    {"b_sound_musicmax", &MusicUpClick},
    {"b_sound_fxmax", &FxUpClick},
    {"b_sound_fxmin", &FxDownClick},
    {"b_graphics_back", &GraphicsBackClick},
    {"b_fullscreen", &FullScreenClick},
    {"b_antialias", &AntialiasClick},
    {"b_controls_back", &ControlsBackClick},
    {"b_controls_default", &ControlsDefaultClick},
    // Game flow.
    {"b_exitmm_yes", &ExitToMenuYes},
    {"b_exitmm_no", &ExitToMenuNo},
    {"b_yourscore_next", &YourScoreNext},
    {"b_sendscore_yes", &SendScoreYesClick},
    {"b_sendscore_no", &SendScoreNoClick},
    {"b_choosedif_back", &ChooseDifBackClick},
    {"b_choosedif_easy", &EasyClick},
    {"b_choosedif_medium", &MediumClick},
    {"b_choosedif_hard", &HardClick},
    {"b_stagecomplete_next", &StageCompleteNext},
    {"b_ycountry_next", &CountryNextClick},
    {"b_prehistory_start", &StartPlayClick},
    {"b_prehistory_next", &StoryNextClick},
    {"b_howtoplay_next", &HowToPlayNextClick},
}};
}  // namespace

// Needs the main form and its GUI with the controls in place: without them every lookup fails and
// the result is 0. If two of the 55 names are absent, it returns 53 and the miss count grows by
// two. A second call puts the table's handlers back, even over the one set for the story's last
// page.
int32_t WireMenuButtons() {
  int32_t Bound = 0;
  for (const TButtonWiring& B : kButtons) {
    // Skips an empty trailing row before its null name reaches FindGuiControl, since a string_view
    // must not be built from a null pointer.
    if (!B.Handler) continue;
    if (TGuiControl* C = FindGuiControl(B.Name)) {
      C->OnClick = B.Handler;
      ++Bound;
    }
  }
  return Bound;
}
