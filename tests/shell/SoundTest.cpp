// Effects by name on their own channels, the effects volume, the songs and their changes.
#include <gtest/gtest.h>

#include "frontend/GameCalls.h"
#include "harness/GameHarness.h"

namespace {

using TKind = RecordingSound::TEventKind;

// Drives the form's sound calls against a recording device and checks the exact order of events it
// logs. Fixture tests start from an emptied log, because start-up already plays the menu song. The
// two SoundStartUp tests build their own harness, since they must set a hook or an option before
// Create runs. Song handles and volumes are globals shared with the game code.
class Sound : public ::testing::Test {
 protected:
  GameHarness H;
  TForm1& F() { return H.Form(); }
  RecordingSound& S() { return H.Sound(); }
  void SetUp() override { S().ClearEvents(); }
};

// One expected effect: the name passed to PlaySound, the channel it must use and the file it must
// play.
struct TEffectRow {
  const char* Name;
  int32_t Channel;
  const char* File;
};

// A few rows whose file is not named after the effect.
const TEffectRow kEffects[] = {
    {"check", 0, "Sounds/check.wav"},     {"monster_dead", 6, "Sounds/die.wav"},
    {"fire4", 8, "Sounds/e4_fire.wav"},   {"jump", 10, "Sounds/jump.wav"},
    {"bonus", 12, "Sounds/bonus.wav"},
};

TEST_F(Sound, EachEffectPlaysItsFileOnItsOwnChannelAtTheEffectsVolume) {
  for (const TEffectRow& R : kEffects) {
    SCOPED_TRACE(R.Name);
    // Each row uses a different channel, so nothing has to be stopped first and exactly one event
    // is expected.
    S().ClearEvents();
    F().PlaySound(R.Name);
    ASSERT_EQ(S().Events.size(), 1u);
    EXPECT_EQ(S().Events[0].Kind, TKind::PlayEffect);
    EXPECT_EQ(S().Events[0].File, R.File);
    EXPECT_EQ(S().Events[0].Channel, R.Channel);
    EXPECT_EQ(S().Events[0].Volume, 250);
  }
}

TEST_F(Sound, ReplayingAnEffectRestartsItOnItsChannelWhileOthersOverlap) {
  F().PlaySound("shot");
  F().PlaySound("jump");
  F().PlaySound("shot");
  // Three calls give four events: play on 7, play on 10, then stop 7 and play 7 again for the
  // repeated shot.
  ASSERT_EQ(S().Events.size(), 4u);
  EXPECT_EQ(S().Events[0].Kind, TKind::PlayEffect);
  EXPECT_EQ(S().Events[1].Kind, TKind::PlayEffect);
  EXPECT_EQ(S().Events[1].Channel, 10) << "jump does not stop the shot";
  EXPECT_EQ(S().Events[2].Kind, TKind::StopChannel);
  EXPECT_EQ(S().Events[2].Channel, 7);
  EXPECT_EQ(S().Events[3].Kind, TKind::PlayEffect);
  EXPECT_EQ(S().Events[3].Channel, 7);
  EXPECT_EQ(S().Events[3].File, "Sounds/shot.wav");
}

TEST_F(Sound, ANameThatIsNotAnEffectPlaysNothing) {
  // Names match exactly, including case and trailing space. The last two are file stems, of
  // monster_dead and fire4, and do not count as effect names.
  for (const char* Name : {"Shot", "SHOT", "Check", "shot ", "", "die", "e4_fire"}) F().PlaySound(Name);
  EXPECT_TRUE(S().Events.empty());
}

TEST_F(Sound, TheEffectsVolumeCountsFromTheNextEffectAndIsKeptInRange) {
  F().PlaySound("caw");
  SoundVolume = 0;
  F().PlaySound("pop");
  SoundVolume = -40;  // as a broken settings file might give
  F().PlaySound("dead");
  SoundVolume = 900;
  F().PlaySound("check");
  // The volume is read as each effect starts and held within 0 to 250, so 250, 0, -40 and 900 are
  // played as 250, 0, 0 and 250.
  const auto Played = S().EventsOf(TKind::PlayEffect);
  ASSERT_EQ(Played.size(), 4u);
  EXPECT_EQ(Played[0].Volume, 250) << "the sounding effect keeps its volume";
  EXPECT_EQ(Played[1].Volume, 0);
  EXPECT_EQ(Played[2].Volume, 0);
  EXPECT_EQ(Played[3].Volume, 250);
}

TEST_F(Sound, TheSongChangeStopsTheNamedSongAndPlaysTheOther) {
  EXPECT_EQ(S().CurrentSongFile(), "Sounds/1.xm") << "the menu song plays from start-up";
  ChangeSong(F(), MenuSong, GameSong);
  auto Changes = S().Events;
  ASSERT_EQ(Changes.size(), 2u);
  EXPECT_EQ(Changes[0].Kind, TKind::StopSong);
  EXPECT_EQ(Changes[0].File, "Sounds/1.xm");
  EXPECT_EQ(Changes[1].Kind, TKind::PlaySong);
  EXPECT_EQ(Changes[1].File, "Sounds/2.xm");
  // Stopping a song that is not playing stops nothing; the new one replaces what plays.
  S().ClearEvents();
  // The game song is playing here, not FinalSong, so no StopSong is logged.
  ChangeSong(F(), FinalSong, MenuSong);
  ASSERT_EQ(S().Events.size(), 1u);
  EXPECT_EQ(S().Events[0].Kind, TKind::PlaySong);
  EXPECT_EQ(S().CurrentSongFile(), "Sounds/1.xm");
}

TEST(SoundStartUp, SongsLoopAtTheMusicVolumeAndShutDownFreesThemBeforeClosing) {
  GameHarness H({.Create = false});
  // Set before Create, so the volume is in place when the songs are loaded.
  H.Form().OnLoadConfig = [] { MusicVolume = 125; };
  H.Create();
  RecordingSound& S = H.Sound();
  const auto Volumes = S.EventsOf(TKind::SongVolume);
  ASSERT_EQ(Volumes.size(), 3u);
  const char* Files[] = {"Sounds/1.xm", "Sounds/2.xm", "Sounds/3.xm"};
  for (size_t I = 0; I < 3; ++I) {
    EXPECT_EQ(Volumes[I].File, Files[I]);
    EXPECT_EQ(Volumes[I].Volume, 125);
  }
  for (int32_t I = 0; I < EffectCount; ++I)
    EXPECT_EQ(S.FileOf(H.Form().Sounds[static_cast<size_t>(I)].Stream), EffectFiles[static_cast<size_t>(I)].File);

  // The handles are copied first because FormDestroy resets the globals, as MenuSong shows, and
  // the old values are needed to ask whether each song was freed.
  const int32_t Songs[] = {MenuSong, GameSong, FinalSong};
  H.Form().FormDestroy();
  for (int32_t Song : Songs) EXPECT_EQ(S.FileOf(Song), "");
  EXPECT_EQ(MenuSong, 0);
  ASSERT_FALSE(S.Events.empty());
  EXPECT_EQ(S.Events.back().Kind, TKind::Close);
}

TEST(SoundStartUp, MissingFilesLeaveSilentSlots) {
  GameHarness H({.Data = THarnessData::hdEmptyArchives, .Create = false});
  // Must be set before Create, which loads the sounds; with the files absent each slot then gets
  // stream 0.
  H.Sound().RequireFiles = true;
  H.Create();
  H.Sound().ClearEvents();
  for (const TSoundSlot& Slot : H.Form().Sounds) EXPECT_EQ(Slot.Stream, 0);
  H.Form().PlaySound("shot");
  // The second call takes the replay path: slot 7, the shot's, must not have been marked as
  // playing by the first.
  H.Form().PlaySound("shot");
  EXPECT_TRUE(H.Sound().EventsOf(TKind::PlayEffect).empty());
  EXPECT_FALSE(H.Form().Sounds[7].Playing);
}

}  // namespace
