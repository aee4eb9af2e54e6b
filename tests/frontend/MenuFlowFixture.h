// The whole game over the built data for flows through the menus: clicks land on named
// controls, keys go in as the window delivers them, and every lookup of a screen control the
// game makes must find it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/GameHarness.h"

class MenuFlow : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new game window (the old one goes first: one at a time).
  void Restart();

  TForm1& F() { return H->Form(); }
  // The screens shown, front to back.
  std::vector<std::string> VisibleScreens() const;
  // One frame, then a left click on the middle of the named control.
  void ClickOn(const std::string& Name);
  // Down and up between two ticks, then the tick that sees the release.
  void Release(uint16_t Key);
  void Type(const std::string& Text);
  // The logos of a first run, until they give way (to the name screen over the hidden main
  // menu).
  void FromLogoWithoutProfiles();
  std::vector<std::string> EffectsPlayed() const;
  // The profiles Names, the one at Current chosen.
  void SetProfiles(const std::vector<std::string>& Names, int32_t Current);

  std::unique_ptr<GameHarness> H;
};

// Colour channels of a read-back pixel.
inline uint8_t RedOf(TColorWord C) { return C & 0xFF; }
inline uint8_t GreenOf(TColorWord C) { return (C >> 8) & 0xFF; }
inline uint8_t BlueOf(TColorWord C) { return (C >> 16) & 0xFF; }
