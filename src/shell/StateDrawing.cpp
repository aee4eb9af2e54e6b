// What each group of states draws. A picture or font missing from the archives is skipped.
#include <algorithm>
#include <string>

#include "frontend/GameCalls.h"
#include "frontend/StoryText.h"
#include "shell/Form1.h"

namespace {
constexpr TDrawEffect fxOpaque = 1;
constexpr TDrawEffect fxBlend = 1284;

// Centred on X = 400.
void TextCentred(TGfxFont* Font, const std::string& Text, double Y, TColorWord Color) {
  if (!Font) return;
  Font->TextOut(Text, 400 - Font->TextWidth(Text) / 2, Y, Color);
}
}  // namespace

void TForm1::DrawPicture(const char* Name, float X, float Y, TDrawEffect Effect) {
  if (TGfxImage* Image = Images->Image(Name)) MyCanvas->DrawImage(Image, X, Y, 0, Effect);
}

void TForm1::ParticlesUpdate() {
  if (FParticles) FParticles->Update(FrameTime);
}

void TForm1::ParticlesDraw() {
  if (FParticles) FParticles->DrawSystems(MyCanvas.get());
}

void TForm1::CursorMove() {
  if (CursorSprite) CursorSprite->Move(FrameTime);
}

void TForm1::CursorDraw() {
  if (CursorSprite) CursorSprite->Draw();
}

TColorWord TForm1::LevelTextColor(float StateTime) {
  const int32_t Alpha = std::clamp(RoundEven((3.0 - StateTime) * 255 * 0.333333333), 0, 255);
  return (static_cast<TColorWord>(Alpha) << 24) | 0x00FFFFFFu;
}

// Playing and the level intro: free killed sprites, move all, level update, particles update,
// level draw, particles draw; then, in the intro, the level number fading out.
void TForm1::DrawPlay() {
  SpriteEngine->FreeKilled();
  SpriteEngine->MoveAll(FrameTime);
  if (GameLevel) GameLevel->Update(FrameTime);
  ParticlesUpdate();
  if (GameLevel) GameLevel->Draw();  // background, sprites, HUD
  ParticlesDraw();
  if (GameState == gsLevelStart)
    TextCentred(Fonts->FindFont("menufont3"), "Level " + std::to_string(LevelNumber), 300, LevelTextColor(StateTime));
}

// Screens over the level: free killed sprites, move all (not in the exit question, pause and
// how-to-play, where the world stands still), particles update; then the end picture or the
// level with its particles and, in pause, "PAUSE"; then GUI update and draw, and the pointer
// while it is visible.
void TForm1::DrawOverLevel() {
  SpriteEngine->FreeKilled();
  if (GameState != gsExitToMenu && GameState != gsPause && GameState != gsHowToPlay) SpriteEngine->MoveAll(FrameTime);
  ParticlesUpdate();
  if (EndPictureOn) {
    TopUpClouds(*this, 9);
    DrawPicture("endgame_bg", 0, 0, fxBlend);
    SpriteEngine->DrawAll();
    DrawPicture("endgame", 0, 0, fxBlend);
  } else {
    if (GameLevel) GameLevel->Draw();
    ParticlesDraw();
    if (GameState == gsPause) TextCentred(Fonts->FindFont("menufont3"), "PAUSE", 280, 0xFF00FFFFu);
  }
  GuiBase->Update();
  GuiBase->Draw();
  if (CursorSprite && CursorSprite->Visible) {
    CursorMove();
    CursorDraw();
  }
}

// The quit screen: hover, draw; pointer move, particles update, pointer draw.
void TForm1::DrawQuitScreen() {
  if (ShareScreen) {
    ShareScreen->UpdateHover(PointerX(), PointerY());
    ShareScreen->Draw(*MyCanvas, Fonts.get());
  }
  CursorMove();
  ParticlesUpdate();
  CursorDraw();
}

// The logos: move and draw all sprites (killed ones stay until the main menu frees them), the
// pointer move, particles update, pointer draw.
void TForm1::DrawLogo() {
  SpriteEngine->MoveAll(FrameTime);
  SpriteEngine->DrawAll();
  CursorMove();
  ParticlesUpdate();
  CursorDraw();
}

// The menus: GUI update, the state's picture, then pointer move, particles update, particles
// draw, pointer draw.
void TForm1::DrawMenu() {
  GuiBase->Update();
  if (GameState == gsStory) {
    // No background and no sprites: the page's picture and its three lines.
    const std::string Name = "preh" + std::to_string(StoryPage);
    if (TGfxImage* Image = Images->Image(Name))
      MyCanvas->DrawImage(Image, static_cast<float>((Device->Width - Image->PatternSize().X) * 0.5), 10, 0, fxBlend);
    if (TGfxFont* Font = Fonts->FindFont("font_buttons"); Font && StoryPage >= 0 && StoryPage < StoryPages) {
      const double H = Font->TextHeight("X");
      for (int32_t I = 0; I < 3; ++I)
        TextCentred(Font, StoryText[static_cast<size_t>(StoryPage * 3 + I)], 470 - (1.5 - I) * H, 0xFFFFFFFFu);
    }
    GuiBase->Draw();
  } else {
    TopUpClouds(*this, GameState == gsHelp ? 9 : 20);
    DrawPicture("bg", 0, 0, fxOpaque);
    SpriteEngine->FreeKilled();
    SpriteEngine->MoveAll(FrameTime);
    SpriteEngine->DrawAll();
    DrawPicture("back", 0, 0, fxBlend);
    if (GameState == gsMainMenu) DrawPicture("logo_kxqm", 660, 520, fxBlend);
    GuiBase->Draw();
    if (GameState == gsHelp) {
      static const char* const kPages[] = {"helpscreen1", "helpscreen2", "helpscreen3", "helpscreen4"};
      if (HelpPage >= 0 && HelpPage < 4) DrawPicture(kPages[HelpPage], 411, 270, fxBlend);
    }
  }
  CursorMove();
  ParticlesUpdate();
  ParticlesDraw();
  CursorDraw();
}
