#include "shell/Form1.h"

#include <cstdio>

#include "frontend/MenuHandlers.h"
#include "gui/GuiEdit.h"
#include "platform/GamePath.h"

TForm1* Form1 = nullptr;

namespace {
const char* const kDeviceFailed = "Failed to initialize device!";
const char* const kArchiveName = "Data\\data.kxq";
const char* const kArchive2Name = "Data\\gdata.kxq";
const char* const kArchive3Name = "data\\data1.kxq";
}  // namespace

TForm1::TForm1(TPlatformServices S) : Services(std::move(S)) {
  // A new window starts from the program's start-up values (tests create more than one).
  ResetGameGlobals();

  Device = std::make_unique<TGfxDevice>();
  Device->Width = 800;
  Device->Height = 600;
  Device->BitDepth = TBitDepth::bdHigh;
  Device->Refresh = 0;
  Device->VSync = true;
  Device->HardwareTL = false;
  Device->DepthBuffer = true;
  Device->Caption = "Veglantis";
  Device->OnInitialize = [this](TGfxDevice* Sender, bool& Success) { DeviceInitialize(Sender, Success); };
  Device->OnRender = [this](TGfxDevice* Sender) { DeviceRender(Sender); };

  Timer = std::make_unique<TGfxTimer>();
  Timer->Speed = 100.0;
  Timer->MaxFPS = 200;
  Timer->Enabled = false;
  Timer->OnTimer = [this] { TimerTimer(); };

  MyCanvas = std::make_unique<TGfxCanvas>(Device.get());
  MyCanvas->AlphaTesting = false;
  MyCanvas->VertexCache = 4096;
  MyCanvas->SetAntialias(false);
  MyCanvas->Dithering = true;

  Images = std::make_unique<TGfxImages>(Device.get());
  Images->MipMappping = false;

  Fonts = std::make_unique<TGfxFonts>(Device.get());
  Fonts->Canvas = MyCanvas.get();

  Archive = std::make_unique<TAssetDb>();
  Archive->SetFileName(kArchiveName);
  Archive->SetOpenMode(TOpenModes::opReadOnly);

  GuiBase = std::make_unique<TGuiBase>(Device.get());
  GuiBase->SetCanvas(MyCanvas.get());
  GuiBase->SetImages(Images.get());
  GuiBase->SetFonts(Fonts.get());
  // Edits paste from the clipboard and key boxes take keys from the window's free sets.
  GuiClipboard = Services.Clipboard.get();
  GuiFreeKeys = TGuiFreeKeys{&FreeCharKeys, &FreeSpecialKeys};

  Archive2 = std::make_unique<TAssetDb>();
  Archive2->SetFileName(kArchive2Name);
  Archive2->SetOpenMode(TOpenModes::opReadOnly);

  Timer1 = std::make_unique<TWindowTimer>();
  Timer1->Interval = 100;
  Timer1->Enabled = true;
  Timer1->OnTimer = [this] { Guarded([this] { Timer1Timer(); }); };

  Archive3 = std::make_unique<TAssetDb>();
  Archive3->SetFileName(kArchive3Name);
  Archive3->SetOpenMode(TOpenModes::opUpdate);

  OnLoadConfig = [this] { LoadConfig(HighScores, ProfileNames); };
  OnSaveConfig = [this] { SaveSettings(); };
  OnOpenPlayLink = [this] { OpenPlayLink(*Services.Shell); };

  ModalWait = [this](TWindowEvents& Sink) { WaitEvents(Device.get(), Sink, 10); };
  Services.Messages->SetOwner(Device.get());

  ReadMouse = [this] {
    TPoint P;
    GetClientMousePos(Device.get(), P.X, P.Y);
    return P;
  };
}

TForm1::~TForm1() {
  if (FCreated) FormDestroy();
  GuiClipboard = nullptr;
  GuiFreeKeys = TGuiFreeKeys{};
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
  FCreated = true;
  // Start-up, in this order. (Number texts use "." everywhere already: no locale is set.)

  // The device, which loads the images and fonts of the three archives.
  FDeviceOk = Device->Initialize();
  if (!FDeviceOk) {
    FDeviceFailed = true;
    FFinished = true;
    Services.Messages->Show(TMessageKind::mkError, "Veglantis", kDeviceFailed);
  }
  UpdateTimerEnabled();

  // The GUI screens; without them the screens looked up by name are simply absent.
  if (!GuiBase->Taskbar()->LoadFromFile(ResolveGamePath("Data\\gfx.kxq")))
    std::fprintf(stderr, "Veglantis: the screen file Data/gfx.kxq did not load\n");

  // The menu buttons.
  WireMenuButtons();

  // Sound: 44100 Hz, 64 channels; results are not acted on.
  Services.Sound->Init(44100, 64);

  // Keys free for assignment: the characters A-Z and 0-9, and the special keys.
  FreeCharKeys.reset();
  for (int32_t K = '0'; K <= '9'; ++K) FreeCharKeys.set(static_cast<size_t>(K));
  for (int32_t K = 'A'; K <= 'Z'; ++K) FreeCharKeys.set(static_cast<size_t>(K));
  FreeSpecialKeys.reset();
  for (int32_t K = 0; K < 256; ++K)
    if (IsSpecialKey(K)) FreeSpecialKeys.set(static_cast<size_t>(K));

  // Defaults.
  FullScreenOn = false;
  AntialiasOn = true;
  Country.clear();
  PlayerName.clear();
  SetScore(0);
  MusicVolume = 250;
  SoundVolume = 250;
  ProfileIndex = 0;
  ProfileCount = 0;
  DefaultHighScores(HighScores);

  // Game keys: left, right, up, space.
  KeyCount = 4;
  GameKeys.fill(0);
  GameKeys[0] = 37;
  GameKeys[1] = 39;
  GameKeys[2] = 38;
  GameKeys[3] = 32;
  for (int32_t I = 0; I < KeyCount; ++I) DefaultKeys[static_cast<size_t>(I)] = GameKeys[static_cast<size_t>(I)];

  // The settings file may replace any of the defaults above. Only from here on may they be
  // saved: a save before would put the defaults over the player's file.
  if (OnLoadConfig) OnLoadConfig();
  FConfigLoaded = true;

  // Configured keys leave the free sets.
  for (int32_t I = 0; I < KeyCount && I < MaxGameKeys; ++I) TakeFreeKey(GameKeys[static_cast<size_t>(I)]);

  // Window mode (kept by the device even when it did not start).
  Device->SetWindowed(!FullScreenOn);

  // Filtering.
  MyCanvas->SetAntialias(AntialiasOn);

  // The sprite engine of the world and the menus.
  SpriteEngine = std::make_unique<TSpriteEngine>();
  SpriteEngine->Images = Images.get();
  SpriteEngine->SetCanvas(MyCanvas.get());

  // The current profile's name.
  if (ProfileIndex >= 0 && ProfileIndex < MaxProfiles) PlayerName = ProfileNames[static_cast<size_t>(ProfileIndex)];

  // The songs, looping at the music volume, the menu song playing; then the effects.
  LoadSongs();
  LoadSounds();

  // The logos.
  Guarded([this] { EnterState(gsLogo); });

  // The game draws its own pointer.
  Device->HideSystemPointer();
  // The particle manager, its templates from the first two archives.
  FParticles = std::make_unique<TXParticleManager>();
  FParticles->Canvas = MyCanvas.get();
  FParticles->Image = Images->FindImage("particles");
  ParticleManager = FParticles.get();
  if (FDeviceOk) {
    FParticles->LoadTemplates(*Archive);
    FParticles->LoadTemplates(*Archive2);
  }

  // The pointer sprite, its tip 13 and 3 pixels into the image.
  CursorSprite = SpriteEngine->Create<TCursor>([this] { return ReadMouse ? ReadMouse() : TPoint{}; });
  CursorSprite->HotSpotX = 13.0f;
  CursorSprite->HotSpotY = 3.0f;

  // The level (built from its map when play starts).
  GameLevel = std::make_unique<TGameLevel>(static_cast<IGameContext&>(*this));

  // The quit screen and its configuration.
  ShareScreen = std::make_unique<TShareScreen>(Device.get());
  ShareScreen->LoadFromFile(Fonts.get());

  // No press seen on the quit screen yet.
  ShareMouseDown = false;

  if (FDeviceOk && !FFinished) Device->ShowWindow();
}

void TForm1::DeviceInitialize(TGfxDevice*, bool& Success) {
  // Images, then fonts, of each archive in turn; the first failure stops the rest.
  // The names are the game's own ("Data\\data.kxq"); they are found in the game folder as it
  // is now, the third one created there when missing.
  Archive->SetFileName(ResolveGamePath(kArchiveName));
  Archive2->SetFileName(ResolveGamePath(kArchive2Name));
  Archive3->SetFileName(ResolveGamePath(kArchive3Name, true));
  Success = true;
  for (TAssetDb* A : {Archive.get(), Archive2.get(), Archive3.get()}) {
    if (!Images->LoadFromAssetDb(*A)) {
      std::fprintf(stderr, "Veglantis: images of %s did not load\n", A->FileName().c_str());
      Success = false;
      break;
    }
    if (!Fonts->LoadFromAssetDb(*A)) {
      std::fprintf(stderr, "Veglantis: fonts of %s did not load\n", A->FileName().c_str());
      Success = false;
      break;
    }
  }
  FDeviceOk = Success;
  UpdateTimerEnabled();
}

void TForm1::UpdateTimerEnabled() { Timer->Enabled = FDeviceOk && FActive && !FFinished; }

void TForm1::FormCloseQuery(bool& CanClose) {
  CanClose = false;
  switch (GameState) {
    case gsMainMenu:
    case gsHelp:
    case gsOptions:
    case gsHighScores:
    case gsClearScores:
    case gsChooseDifficulty:
    case gsCreateProfile:
    case gsChangeProfile:
    case gsDeleteProfile:
    case gsSound:
    case gsGraphics:
    case gsControls:
      LeaveState(GameState);
      EnterState(gsExitGame);
      break;
    case gsPlaying:
      // The level stays loaded behind the question.
      EnterState(gsExitToMenu);
      break;
    case gsPause:
    case gsLostLife:
    case gsLevelStart:
      LeaveState(GameState);
      EnterState(gsExitToMenu);
      break;
    case gsQuit:
      CanClose = ShareScreen && ShareScreen->Countdown == 0;
      break;
    default:
      break;
  }
}

void TForm1::Close() {
  if (FFinished) return;
  bool CanClose = false;
  FormCloseQuery(CanClose);
  if (!CanClose) return;
  FormClose();
  FClosed = true;
  FFinished = true;
  UpdateTimerEnabled();
}

void TForm1::SaveSettings() {
  FullScreenOn = !Device->GetWindowed();
  AntialiasOn = MyCanvas->GetAntialias();
  SaveConfig(HighScores, ProfileNames);
}

void TForm1::SettingsChanged() {
  if (FConfigLoaded && !FFinished && OnSaveConfig) OnSaveConfig();
}

void TForm1::SaveSettingsBestEffort() {
  try {
    if (FConfigLoaded && OnSaveConfig) OnSaveConfig();
  } catch (...) {
    std::fprintf(stderr, "Veglantis: the settings could not be saved\n");
  }
}

void TForm1::FormClose() {
  if (OnSaveConfig) OnSaveConfig();
  if (OnOpenPlayLink) OnOpenPlayLink();
}

void TForm1::Terminate() {
  if (FFinished) return;
  FFinished = true;
  UpdateTimerEnabled();
  SaveSettingsBestEffort();
}

void TForm1::Fatal(const std::string& Text) {
  if (FFatal) return;  // one box, never a second error
  FFatal = true;
  FFinished = true;
  GameState = gsQuit;
  if (ShareScreen) ShareScreen->Countdown = 0;
  UpdateTimerEnabled();
  try {
    Services.Messages->Show(TMessageKind::mkError, FatalCaption, Text);
  } catch (...) {
    std::fprintf(stderr, "%s: %s\n", FatalCaption, Text.c_str());
  }
  // Best effort, so a crash loses no scores; a failed write keeps the old file.
  SaveSettingsBestEffort();
}

void TForm1::FormDestroy() {
  if (FDestroyed) return;
  FDestroyed = true;
  // A running score exchange is abandoned: the client gives up within a second.
  ScoreExchange.reset();
  // The level's sprites go with the engine; the songs, then the sound system.
  GameLevel.reset();
  FreeSongs();
  Services.Sound->Close();
  if (ParticleManager == FParticles.get()) ParticleManager = nullptr;
  FParticles.reset();
  Device->Finalize();
}

void TForm1::FormHide() {
  if (GameState == gsPlaying) EnterState(gsPause);
}

void TForm1::FormPaint() {
  if (!FDeviceOk || FFinished) return;
  if (Device->HasFrame())
    Device->Represent();
  else
    RenderStill();
}

void TForm1::WMActivateApp(bool Active) {
  FActive = Active;
  UpdateTimerEnabled();
  // The first frame after a switch measures no idle time.
  LastTick = Services.Clock->Ticks();
  HasLastTick = true;
  if (!Active && GameState == gsPlaying) EnterState(gsPause);
}

void TForm1::FormKeyDown(uint16_t Key, uint8_t) {
  if (Key < KeyDown.size()) KeyDown[Key] = 1;
}

void TForm1::FormKeyUp(uint16_t Key, uint8_t) {
  if (Key < KeyDown.size()) {
    KeyDown[Key] = 0;
    KeyReleased[Key] = 1;
  }
}

void TForm1::ClearReleasedKeys() { KeyReleased.fill(0); }

// Only the GUI takes these.
void TForm1::FormKeyPress(uint8_t) {}
void TForm1::FormMouseMove(uint8_t, int32_t, int32_t) {}
void TForm1::FormClick() {}
void TForm1::FormDblClick() {}

void TForm1::FormMouseDown(TMouseButton, uint8_t, int32_t, int32_t) { ShareMouseDown = GameState == gsQuit; }

void TForm1::FormMouseUp(TMouseButton, uint8_t, int32_t, int32_t) {
  if (GameState != gsQuit || !ShareMouseDown || !ShareScreen) return;
  // The first button under the pointer, enabled or not (the exit button's close is refused
  // while the countdown runs).
  if (TShareButton* B = ShareScreen->ButtonAt(PointerX(), PointerY()))
    ShareScreen->Click(
        *B, [this] { Close(); }, *Services.Shell);
}

float TForm1::PointerX() const { return CursorSprite ? CursorSprite->X + CursorSprite->HotSpotX : 0.0f; }
float TForm1::PointerY() const { return CursorSprite ? CursorSprite->Y + CursorSprite->HotSpotY : 0.0f; }

void TForm1::Timer1Timer() {
  if (GameState == gsQuit && ShareScreen && ShareScreen->Countdown > 0) --ShareScreen->Countdown;
}

// The same keys as the key boxes take, so the window's sets and the boxes never disagree.
bool TForm1::IsSpecialKey(int32_t Key) { return TGuiEdit::IsSpecialKey(Key); }

bool TForm1::IsAssignableChar(int32_t Ch) { return TGuiEdit::IsCharKey(Ch); }

// Keys are virtual-key codes, and the character keys are those whose code is their character:
// lower-case codes are other keys (97 is numpad 1, 112 is F1) and take no letter.
void TForm1::TakeFreeKey(int32_t Key) {
  if (IsSpecialKey(Key)) {
    FreeSpecialKeys.reset(static_cast<size_t>(Key));
  } else if (IsAssignableChar(Key)) {
    FreeCharKeys.reset(static_cast<size_t>(Key));
  }
}

void TForm1::ReleaseFreeKey(int32_t Key) {
  if (IsSpecialKey(Key)) {
    FreeSpecialKeys.set(static_cast<size_t>(Key));
  } else if (IsAssignableChar(Key)) {
    FreeCharKeys.set(static_cast<size_t>(Key));
  }
}

// Window-layer events: the window's handler, then the GUI (whose click handlers run the menus),
// all under the fatal-error guard.
bool TFormEvents::Hold() const { return F.ScoreExchange != nullptr; }

void TFormEvents::KeyDown(uint16_t Key, uint8_t Shift) {
  if (Hold()) return FHeld.KeyDown(Key, Shift);
  F.Guarded([&] {
    F.FormKeyDown(Key, Shift);
    if (F.GuiBase) F.GuiBase->KeyDown(Key, Shift);
  });
}
void TFormEvents::KeyUp(uint16_t Key, uint8_t Shift) {
  if (Hold()) return FHeld.KeyUp(Key, Shift);
  F.Guarded([&] {
    F.FormKeyUp(Key, Shift);
    if (F.GuiBase) F.GuiBase->KeyUp(Key, Shift);
  });
}
void TFormEvents::KeyPress(uint8_t Ch) {
  if (Hold()) return FHeld.KeyPress(Ch);
  F.Guarded([&] {
    F.FormKeyPress(Ch);
    if (F.GuiBase) F.GuiBase->KeyPress(Ch);
  });
}
void TFormEvents::MouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  if (Hold()) return FHeld.MouseMove(Shift, X, Y);
  F.Guarded([&] {
    F.FormMouseMove(Shift, X, Y);
    if (F.GuiBase) F.GuiBase->MouseMove(Shift, X, Y);
  });
}
void TFormEvents::MouseDown(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Hold()) return FHeld.MouseDown(Button, Shift, X, Y);
  F.Guarded([&] {
    F.FormMouseDown(Button, Shift, X, Y);
    if (F.GuiBase) F.GuiBase->MouseDown(Button, Shift, X, Y);
  });
}
void TFormEvents::Click() {
  if (Hold()) return FHeld.Click();
  F.Guarded([&] {
    F.FormClick();
    if (F.GuiBase) F.GuiBase->Click();
  });
}
void TFormEvents::DblClick() {
  if (Hold()) return FHeld.DblClick();
  F.Guarded([&] {
    F.FormDblClick();
    if (F.GuiBase) F.GuiBase->DblClick();
  });
}
void TFormEvents::MouseUp(TMouseButton Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Hold()) return FHeld.MouseUp(Button, Shift, X, Y);
  F.Guarded([&] {
    F.FormMouseUp(Button, Shift, X, Y);
    if (F.GuiBase) F.GuiBase->MouseUp(Button, Shift, X, Y);
  });
}
void TFormEvents::CloseRequest() {
  F.Guarded([&] { F.Close(); });
}
void TFormEvents::Activate(bool Active) {
  F.Guarded([&] { F.WMActivateApp(Active); });
}
void TFormEvents::Hidden() {
  F.Guarded([&] { F.FormHide(); });
}
void TFormEvents::Exposed() {
  F.Guarded([&] { F.FormPaint(); });
}

