/*
 * Covers the small desktop services: recognizing web links, reading shortcut files, handing a
 * target to an external opener, message boxes and the clipboard. The opener builds on the first
 * two, since it resolves a shortcut file to its link before passing it on. Message box and
 * clipboard tests start the platform first and shut it down again at the end.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/Clipboard.h"
#include "platform/HttpClient.h"
#include "platform/MessageBox.h"
#include "platform/Platform.h"
#include "platform/ShellOpener.h"
#include "support/TempDir.h"

namespace {

// The scheme may be in either case but something must follow it, and a blank or a line break
// anywhere makes the link invalid.
TEST(WebLinks, OnlyHttpAndHttps) {
  const struct {
    const char* Url;
    bool Ok;
  } cases[] = {
      {"http://example.com/", true},
      {"https://example.com/a?b=c", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"http://", false},
      {"ftp://example.com/", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"http://exa mple.com", false},
      {"http://example.com/\nx", false},
      {"example.com", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWebUrl(c.Url), c.Ok) << c.Url;
}

// Section and key match in any case, and blanks around the value are dropped. The key counts only
// inside its own section, and an empty value is the same as none.
TEST(WebLinks, InternetShortcutFiles) {
  const struct {
    const char* Text;
    const char* Url;  // nullptr: none found
  } cases[] = {
      {"[InternetShortcut]\r\nURL=https://example.com/play\r\n", "https://example.com/play"},
      {"[internetshortcut]\nurl = http://example.com \n", "http://example.com"},
      {"[Other]\nURL=http://wrong/\n[InternetShortcut]\nIconIndex=0\nURL=http://right/\n", "http://right/"},
      {"URL=http://outside/\n", nullptr},
      {"[InternetShortcut]\nIconFile=x\n", nullptr},
      {"[InternetShortcut]\nURL=\n", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    std::string url;
    const bool found = ParseInternetShortcut(c.Text, url);
    EXPECT_EQ(found, c.Url != nullptr) << c.Text;
    // Checking c.Url again keeps a null pointer out of the string comparison when the expectation
    // above has failed.
    if (found && c.Url) {
      EXPECT_EQ(url, c.Url) << c.Text;
    }
  }
}

class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The link contains characters that a shell would act on, so a later test can tell whether it
    // arrives unchanged.
    Dir.WriteFile("play.url", "[InternetShortcut]\r\nURL=https://example.com/play?x=1;y=$(id)\r\n");
    Dir.WriteFile("Data/website.url", "[InternetShortcut]\nURL=file:///etc/passwd\n");
    Dir.WriteFile("Data/readme.txt", "hi");
    // A stand-in for the desktop handler: records how many arguments it got, and the first.
    Dir.WriteFile("rec.sh", "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/out.txt\"\n");
    // The opener starts the script as a program, which needs the execute permission.
    std::filesystem::permissions(Dir / "rec.sh", std::filesystem::perms::owner_all);
    Dir.Enter();
  }
  TempDir Dir;
};

// An empty result means that nothing is passed on. A file is passed as an absolute path in its
// spelling on disk, so data\README.TXT becomes the path ending in Data/readme.txt.
TEST_F(ShellOpenTest, WhatIsPassedOn) {
  XdgShellOpener shell;
  const std::string readme = (Dir.Path() / "Data" / "readme.txt").string();
  const struct {
    const char* Target;
    std::string Arg;
  } cases[] = {
      {"https://example.com/", "https://example.com/"},
      {"PLAY.URL", "https://example.com/play?x=1;y=$(id)"},
      {"data\\website.url", ""},  // holds no web link
      {"data\\README.TXT", readme},
      {"Data/missing.txt", ""},
      {"mailto:someone@example.com", ""},
      {"-version", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell.ArgumentFor(c.Target), c.Arg) << c.Target;
}

TEST_F(ShellOpenTest, TheTargetIsOneArgumentWithoutAShell) {
  // The output file is read right after Open returns, so the test depends on the script having
  // finished by then.
  XdgShellOpener shell((Dir.Path() / "rec.sh").string(), false);
  ASSERT_TRUE(shell.Open("play.url"));
  std::ifstream in(Dir / "out.txt");
  std::stringstream got;
  got << in.rdbuf();
  // The leading 1 is the argument count, and the link follows with its semicolon and $(id)
  // untouched.
  EXPECT_EQ(got.str(), "1\nhttps://example.com/play?x=1;y=$(id)\n");
  EXPECT_FALSE(shell.Open("data/website.url"));
  EXPECT_FALSE(XdgShellOpener("no-such-program-here", false).Open("https://example.com/"));
}

TEST(MessageBoxes, HeadlessGoesToStderr) {
  ASSERT_TRUE(PlatformInit());
  SdlMessageBox box;
  // The capture has to begin before Show, and the text is searched for because other output may
  // land there too.
  testing::internal::CaptureStderr();
  box.Show(TMessageKind::mkError, "I'm sorry: Fatal Error", "Failed to initialize device!");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("I'm sorry: Fatal Error: Failed to initialize device!"), std::string::npos) << err;
  PlatformQuit();
}

TEST(Clipboard, ReadsSdlText) {
  // SDL's clipboard needs the video subsystem, so the platform must be running before the text is
  // set.
  ASSERT_TRUE(PlatformInit());
  SdlClipboard clip;
  ASSERT_EQ(SDL_SetClipboardText("Name \xC3\xA9"), 0);
  EXPECT_EQ(clip.GetText(), "Name \xC3\xA9");
  PlatformQuit();
}

}  // namespace
