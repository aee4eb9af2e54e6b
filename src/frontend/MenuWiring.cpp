// Every menu button of the game, in one table: its name in the screen file and its handler.
// A button whose screen comes later stays unbound (its handler is still empty here), so a
// click on it does nothing rather than leaving the game in a state that has no procedures.
#include <array>

#include "frontend/MenuHandlers.h"
#include "frontend/MenuScreens.h"

namespace {
struct TButtonWiring {
  const char* Name;
  void (*Handler)(TGuiControl* Sender);
};

const std::array<TButtonWiring, 55> kButtons = {{
    // Main menu.
    {"b_mainmenu_startgame", &StartGameClick},
    {"b_mainmenu_highscore", nullptr},  // HighScoreClick, once the high-score screen is in
    {"b_mainmenu_options", nullptr},    // OptionsClick, once the options screens are in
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
    {"b_highscore_back", nullptr},
    {"b_highscore_clear", nullptr},
    {"b_highscore_view", nullptr},
    {"b_highscore_easy", nullptr},
    {"b_highscore_medium", nullptr},
    {"b_highscore_hard", nullptr},
    {"b_clear_yes", nullptr},
    {"b_clear_no", nullptr},
    // Profiles.
    {"b_change_back", &ChangeBackClick},
    {"b_change_delete", &ChangeDeleteClick},
    {"b_change_create", &ChangeCreateClick},
    {"b_create_create", &CreateProfileClick},
    {"b_delete_yes", &DeleteYesClick},
    {"b_delete_no", &DeleteNoClick},
    {"b_entername_create", &EnterNameCreateClick},
    // Options.
    {"b_options_back", nullptr},
    {"b_options_graphics", nullptr},
    {"b_options_sound", nullptr},
    {"b_options_controls", nullptr},
    {"b_sound_back", nullptr},
    {"b_sound_musicmin", nullptr},
    {"b_sound_musicmax", nullptr},
    {"b_sound_fxmax", nullptr},
    {"b_sound_fxmin", nullptr},
    {"b_graphics_back", nullptr},
    {"b_fullscreen", nullptr},
    {"b_antialias", nullptr},
    {"b_controls_back", nullptr},
    {"b_controls_default", nullptr},
    // Game flow.
    {"b_exitmm_yes", &ExitToMenuYes},
    {"b_exitmm_no", &ExitToMenuNo},
    {"b_yourscore_next", &YourScoreNext},
    {"b_sendscore_yes", nullptr},
    {"b_sendscore_no", nullptr},
    {"b_choosedif_back", &ChooseDifBackClick},
    {"b_choosedif_easy", &EasyClick},
    {"b_choosedif_medium", &MediumClick},
    {"b_choosedif_hard", &HardClick},
    {"b_stagecomplete_next", &StageCompleteNext},
    {"b_ycountry_next", nullptr},
    {"b_prehistory_start", &StartPlayClick},
    {"b_prehistory_next", &StoryNextClick},
    {"b_howtoplay_next", &HowToPlayNextClick},
}};
}  // namespace

int32_t WireMenuButtons() {
  int32_t Bound = 0;
  for (const TButtonWiring& B : kButtons) {
    if (!B.Handler) continue;
    if (TGuiControl* C = FindGuiControl(B.Name)) {
      C->OnClick = B.Handler;
      ++Bound;
    }
  }
  return Bound;
}
