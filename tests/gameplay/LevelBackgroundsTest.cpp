// The backgrounds of the built levels: each level names a full-screen picture of the built
// archives, at least five different ones are in play, and each belongs to one run of levels.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetDb.h"
#include "assets/GfxImage.h"
#include "platform/GfxDevice.h"
#include "platform/Platform.h"
#include "world/MapLoader.h"

namespace {

TEST(LevelBackgrounds, RunsOfLevelsEachHaveAPictureOfTheirOwn) {
  ASSERT_TRUE(PlatformInit());
  {
    TGfxDevice Device;
    ASSERT_TRUE(Device.Initialize());
    TGfxImages Images(&Device);
    for (const char* Name : {"data.kxq", "gdata.kxq"}) {
      TAssetDb Db;
      Db.SetFileName(std::string(VEG_GAME_DIR) + "/Data/" + Name);
      Db.SetOpenMode(TOpenModes::opReadOnly);
      ASSERT_TRUE(Images.LoadFromAssetDb(Db)) << Name;
    }
    std::vector<std::string> Backgrounds;
    for (int32_t N = 1; N <= 20; ++N) {
      SCOPED_TRACE(N);
      TMapLoader Map;
      ASSERT_TRUE(Map.LoadFromFile(std::string(VEG_GAME_DIR) + "/Data/level" + std::to_string(N) + ".map"));
      Backgrounds.push_back(Map.Info.Background);
      const TGfxImage* Image = Images.Image(Map.Info.Background);
      ASSERT_NE(Image, nullptr) << Map.Info.Background;
      EXPECT_EQ(Image->VisibleSize().X, 800);
      EXPECT_EQ(Image->VisibleSize().Y, 600);
    }
    // A background that comes back after another has started belongs to two runs.
    std::set<std::string> Seen;
    for (size_t I = 0; I < Backgrounds.size(); ++I) {
      if (I > 0 && Backgrounds[I] == Backgrounds[I - 1]) continue;
      EXPECT_TRUE(Seen.insert(Backgrounds[I]).second) << Backgrounds[I] << " again at level " << I + 1;
    }
    EXPECT_GE(Seen.size(), 5u);
  }
  PlatformQuit();
}

}  // namespace
