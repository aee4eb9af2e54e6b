// The last two screens of a game: the player's country, then whether to send the score. Either
// answer enters the score into the local table of the game's difficulty, ends the game and
// opens the main menu (and the high scores when the score made the table); yes then sends it
// to the score server.
#pragma once

class TGuiControl;

void CountryNextClick(TGuiControl* Sender);
void SendScoreYesClick(TGuiControl* Sender);
void SendScoreNoClick(TGuiControl* Sender);
