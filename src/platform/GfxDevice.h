// The rendering device: one 800 x 600 window with an SDL renderer behind it, its subscribers and
// their notices, frame rendering and presentation, and the textures it creates for images.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "world/geometry/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

// Notices sent by the device to its subscribers.
enum : int32_t {
  msgDeviceInitialize = 256,
  msgDeviceFinalize = 257,
  msgDeviceLost = 258,
  msgDeviceRecovered = 259,
  msgBeginScene = 260,
  msgEndScene = 261,
};

class TGfxDevice;

class TGfxSubscriber {
 public:
  virtual ~TGfxSubscriber() = default;
  virtual void HandleNotice(int32_t Code) = 0;
};

// A subscriber bound to one device for its whole life.
class TGfxDeviceSubscriber : public TGfxSubscriber {
 public:
  explicit TGfxDeviceSubscriber(TGfxDevice* Device);
  ~TGfxDeviceSubscriber() override;
  TGfxDeviceSubscriber(const TGfxDeviceSubscriber&) = delete;
  TGfxDeviceSubscriber& operator=(const TGfxDeviceSubscriber&) = delete;
  TGfxDevice* PublisherDevice() const { return FDevice; }
  void HandleNotice(int32_t) override {}

 private:
  friend class TGfxDevice;
  TGfxDevice* FDevice;  // nullptr: not bound to a device (recording canvases in tests)
};

enum class TBitDepth : uint8_t { bdLow, bdHigh };

class TGfxDevice {
 public:
  TGfxDevice();
  ~TGfxDevice();
  TGfxDevice(const TGfxDevice&) = delete;
  TGfxDevice& operator=(const TGfxDevice&) = delete;

  // Form settings; Width and Height stay 800 x 600 whatever the window mode.
  int32_t Width = 800;
  int32_t Height = 600;
  TBitDepth BitDepth = TBitDepth::bdHigh;
  int32_t Refresh = 0;
  bool VSync = true;
  bool HardwareTL = false;
  bool DepthBuffer = true;
  std::string Caption = "Veglantis";
  // Frames go into a texture of their own even where the window keeps its picture between
  // presents (the software renderer), as on the other renderers. Read by Initialize.
  bool FrameInTexture = false;

  std::function<void(TGfxDevice* Sender, bool& Success)> OnInitialize;
  std::function<void(TGfxDevice* Sender)> OnRender;

  bool Initialize();
  void Finalize();
  bool Initialized() const { return FRenderer != nullptr; }
  // The frame is drawn into a picture of its own and copied to the window when presented, so it
  // can be shown again without drawing it anew.
  void Render(TColorWord Colour, bool Clear);
  void PresentFrame();
  // Shows the last presented frame again (the window lost its picture), with DrawOver's drawing on
  // top for this showing only, between its own begin and end of scene. False when there is no
  // frame to show; DrawOver is then drawn over black.
  bool Represent(const std::function<void()>& DrawOver = {});
  // Frames put on the window so far, shown again ones included.
  uint64_t Presents() const { return FPresents; }
  // A presented frame is kept to be shown again.
  bool HasFrame() const { return FFrameDrawn; }

  bool GetWindowed() const { return FWindowed; }
  void SetWindowed(bool Value);

  void Subscribe(TGfxSubscriber* S);
  void Unsubscribe(TGfxSubscriber* S);
  void Notify(int32_t Code);

  // Shows the window once start-up is done (it is created hidden).
  void ShowWindow();
  // Hides the system pointer over the window (the game draws its own).
  void HideSystemPointer();

  // Reads the current frame back as colour words (red low byte), Width x Height, row by row.
  bool ReadPixels(std::vector<TColorWord>& Out);
  // Saves the current frame as a PNG file.
  bool SavePng(const std::string& FileName);

  SDL_Window* Window() const { return FWindow; }
  SDL_Renderer* Renderer() const { return FRenderer; }
  // The renderer's largest texture side; 0 when it names no limit.
  int32_t MaxTextureSize() const { return FMaxTextureSize; }
  // The renderer's name ("software", "opengl", ...), empty when not initialised.
  std::string RendererName() const;

 private:
  // A picture that is copied as it is, without blending.
  SDL_Texture* NewPicture(uint32_t Format, int Access, int32_t W, int32_t H);
  void ClearWindow();
  // Picture onto the window (black bars around it when the window is not 800 x 600).
  void CopyToWindow(SDL_Texture* Picture);
  // The window's own picture, all of it, into FFrozen, once per frame.
  bool TakeFrozen();
  // FFrozen onto the window pixel for pixel.
  void PutBackFrozen();

  SDL_Window* FWindow = nullptr;
  SDL_Renderer* FRenderer = nullptr;
  bool FKeepsPicture = false;      // the window's picture outlives a present (software renderer)
  SDL_Texture* FFrame = nullptr;   // what frames are drawn into otherwise (the renderer's)
  SDL_Texture* FFrozen = nullptr;  // the kept picture while something is drawn over it
  bool FFrozenTaken = false;       // FFrozen holds the last frame
  bool FFrameDrawn = false;        // a presented frame can be shown again
  uint64_t FPresents = 0;
  bool FWindowed = true;
  bool FVideoInit = false;
  int32_t FMaxTextureSize = 0;
  std::vector<TGfxSubscriber*> FSubscribers;
};
