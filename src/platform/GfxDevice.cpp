#include "platform/GfxDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "platform/GfxTexture.h"

namespace {

// For its lifetime the renderer draws and reads in the window's own pixels, the whole window,
// instead of in the frame's 800 x 600 scaled to fit it.
class TWindowPixels {
 public:
  explicit TWindowPixels(SDL_Renderer* Renderer) : FRenderer(Renderer) {
    SDL_RenderGetLogicalSize(FRenderer, &FWidth, &FHeight);
    SDL_RenderSetLogicalSize(FRenderer, 0, 0);
  }
  ~TWindowPixels() { SDL_RenderSetLogicalSize(FRenderer, FWidth, FHeight); }
  TWindowPixels(const TWindowPixels&) = delete;
  TWindowPixels& operator=(const TWindowPixels&) = delete;

 private:
  SDL_Renderer* FRenderer;
  int FWidth = 0, FHeight = 0;
};

// The desktop's size, kept as it is when the display can't tell. A full-screen window is made
// that large itself: without a window manager nobody enlarges it, and SDL would draw the
// desktop-sized frame into an 800 x 600 window.
void DesktopSize(int Display, int& W, int& H) {
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(Display < 0 ? 0 : Display, &mode) == 0 && mode.w > 0 && mode.h > 0) {
    W = mode.w;
    H = mode.h;
  }
}

}  // namespace

TGfxDeviceSubscriber::TGfxDeviceSubscriber(TGfxDevice* Device) : FDevice(Device) {
  if (FDevice) FDevice->Subscribe(this);
}

TGfxDeviceSubscriber::~TGfxDeviceSubscriber() {
  if (FDevice) FDevice->Unsubscribe(this);
}

TGfxDevice::TGfxDevice() = default;

TGfxDevice::~TGfxDevice() {
  Finalize();
  // Subscribers that outlive the device must not reach back into it.
  for (TGfxSubscriber* S : FSubscribers)
    if (auto* DS = dynamic_cast<TGfxDeviceSubscriber*>(S)) DS->FDevice = nullptr;
  if (FVideoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool TGfxDevice::Initialize() {
  if (Initialized()) return true;
  if (!FVideoInit) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "Video start failed: %s\n", SDL_GetError());
      return false;
    }
    FVideoInit = true;
  }
  Uint32 flags = SDL_WINDOW_HIDDEN;
  int w = Width, h = Height;
  if (!FWindowed) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    DesktopSize(0, w, h);
  }
  FWindow = SDL_CreateWindow(Caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!FWindow) {
    std::fprintf(stderr, "Window creation failed: %s\n", SDL_GetError());
    return false;
  }
  // The render-driver hint (SDL_RENDER_DRIVER) is read by SDL itself; the software renderer is
  // the last resort when no accelerated one starts.
  Uint32 rflags = SDL_RENDERER_ACCELERATED | (VSync ? SDL_RENDERER_PRESENTVSYNC : 0);
  FRenderer = SDL_CreateRenderer(FWindow, -1, rflags);
  if (!FRenderer) FRenderer = SDL_CreateRenderer(FWindow, -1, SDL_RENDERER_SOFTWARE);
  if (!FRenderer) {
    std::fprintf(stderr, "Renderer creation failed: %s\n", SDL_GetError());
    SDL_DestroyWindow(FWindow);
    FWindow = nullptr;
    return false;
  }
  // Everything is drawn in 800 x 600 whatever the window size (full screen is the desktop's).
  SDL_RenderSetLogicalSize(FRenderer, Width, Height);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(FRenderer, &info) == 0)
    FMaxTextureSize = std::min(info.max_texture_width, info.max_texture_height);
  // The software renderer draws into the window's own picture, which outlives a present; other
  // renderers draw into a texture that is copied to the window (theirs does not outlive it).
  FKeepsPicture = (info.flags & SDL_RENDERER_SOFTWARE) != 0 && !FrameInTexture;
  if (!FKeepsPicture) {
    FFrame = NewPicture(SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Width, Height);
    if (!FFrame)
      std::fprintf(stderr, "No frame texture (%s): a covered window waits for the next frame\n", SDL_GetError());
  }
  FFrameDrawn = false;

  Notify(msgDeviceInitialize);
  bool success = true;
  if (OnInitialize) OnInitialize(this, success);
  if (!success) {
    Finalize();
    return false;
  }
  return true;
}

void TGfxDevice::Finalize() {
  if (!FRenderer) return;
  Notify(msgDeviceFinalize);
  // Textures die with their renderer; images still holding some go back to state none.
  TDXMultiTexture::ReleaseAllOf(this);
  FFrame = FFrozen = nullptr;  // they go with their renderer
  FFrameDrawn = FFrozenTaken = false;
  SDL_DestroyRenderer(FRenderer);
  FRenderer = nullptr;
  if (FWindow) SDL_DestroyWindow(FWindow);
  FWindow = nullptr;
  FMaxTextureSize = 0;
}

std::string TGfxDevice::RendererName() const {
  SDL_RendererInfo info;
  if (!FRenderer || SDL_GetRendererInfo(FRenderer, &info) != 0 || !info.name) return {};
  return info.name;
}

SDL_Texture* TGfxDevice::NewPicture(uint32_t Format, int Access, int32_t W, int32_t H) {
  SDL_Texture* t = SDL_CreateTexture(FRenderer, Format, Access, W, H);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);  // smooth when full screen enlarges it
  }
  return t;
}

void TGfxDevice::Render(TColorWord Colour, bool Clear) {
  if (!FRenderer) return;
  FFrozenTaken = false;
  if (FFrame) SDL_SetRenderTarget(FRenderer, FFrame);
  SDL_RenderSetClipRect(FRenderer, nullptr);
  if (Clear) {
    SDL_SetRenderDrawColor(FRenderer, Colour & 0xFF, (Colour >> 8) & 0xFF, (Colour >> 16) & 0xFF, 0xFF);
    SDL_RenderClear(FRenderer);
  }
  Notify(msgBeginScene);
  if (OnRender) OnRender(this);
  Notify(msgEndScene);
}

void TGfxDevice::ClearWindow() {
  SDL_SetRenderTarget(FRenderer, nullptr);
  SDL_RenderSetClipRect(FRenderer, nullptr);
  SDL_SetRenderDrawColor(FRenderer, 0, 0, 0, 0xFF);
  SDL_RenderClear(FRenderer);
}

void TGfxDevice::CopyToWindow(SDL_Texture* Picture) {
  int w = 0, h = 0;
  // Full screen leaves bars around the 800 x 600 picture.
  if (SDL_GetRendererOutputSize(FRenderer, &w, &h) != 0 || w != Width || h != Height)
    ClearWindow();
  else
    SDL_SetRenderTarget(FRenderer, nullptr);
  SDL_RenderCopy(FRenderer, Picture, nullptr, nullptr);
}

bool TGfxDevice::TakeFrozen() {
  if (FFrozenTaken) return true;
  // Taken at the window's own size: in full screen the window holds the frame enlarged, and an
  // 800 x 600 read of it would be its corner.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(FRenderer, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  int fw = 0, fh = 0;
  if (FFrozen && (SDL_QueryTexture(FFrozen, nullptr, nullptr, &fw, &fh) != 0 || fw != w || fh != h)) {
    SDL_DestroyTexture(FFrozen);
    FFrozen = nullptr;
  }
  // In the format the pixels are read in, so they go in as they come.
  if (!FFrozen) FFrozen = NewPicture(SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (!FFrozen) return false;
  std::vector<TColorWord> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  {
    const TWindowPixels whole(FRenderer);
    if (SDL_RenderReadPixels(FRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, pixels.data(), w * 4) != 0) return false;
  }
  for (TColorWord& p : pixels) p |= 0xFF000000u;  // the window's picture has no alpha
  FFrozenTaken = SDL_UpdateTexture(FFrozen, nullptr, pixels.data(), w * 4) == 0;
  return FFrozenTaken;
}

void TGfxDevice::PutBackFrozen() {
  SDL_SetRenderTarget(FRenderer, nullptr);
  SDL_RenderSetClipRect(FRenderer, nullptr);
  const TWindowPixels whole(FRenderer);
  SDL_RenderCopy(FRenderer, FFrozen, nullptr, nullptr);
}

void TGfxDevice::PresentFrame() {
  if (!FRenderer) return;
  if (FFrame) CopyToWindow(FFrame);
  FFrameDrawn = FFrame || FKeepsPicture;
  SDL_RenderPresent(FRenderer);
  ++FPresents;
}

bool TGfxDevice::Represent(const std::function<void()>& DrawOver) {
  if (!FRenderer) return false;
  bool shown = FFrameDrawn;
  if (!shown) {
    ClearWindow();
  } else if (FFrame) {
    CopyToWindow(FFrame);
  } else if (DrawOver || FFrozenTaken) {
    // The window's own picture is the frame: kept aside before anything is drawn over it, and
    // put back from there afterwards.
    if (TakeFrozen())
      PutBackFrozen();
    else
      shown = false;
  }
  if (DrawOver) {
    Notify(msgBeginScene);
    DrawOver();
    Notify(msgEndScene);
  }
  SDL_RenderPresent(FRenderer);
  ++FPresents;
  return shown;
}

void TGfxDevice::SetWindowed(bool Value) {
  FWindowed = Value;
  if (!FWindow) return;
  if (!Value) {
    int w = Width, h = Height;
    DesktopSize(SDL_GetWindowDisplayIndex(FWindow), w, h);
    SDL_SetWindowSize(FWindow, w, h);
    SDL_SetWindowPosition(FWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  SDL_SetWindowFullscreen(FWindow, Value ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (Value) {
    SDL_SetWindowSize(FWindow, Width, Height);
    SDL_SetWindowPosition(FWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void TGfxDevice::Subscribe(TGfxSubscriber* S) {
  if (S && std::find(FSubscribers.begin(), FSubscribers.end(), S) == FSubscribers.end()) FSubscribers.push_back(S);
}

void TGfxDevice::Unsubscribe(TGfxSubscriber* S) {
  FSubscribers.erase(std::remove(FSubscribers.begin(), FSubscribers.end(), S), FSubscribers.end());
}

void TGfxDevice::Notify(int32_t Code) {
  // A handler may unsubscribe others (or itself): walk a copy and skip those gone meanwhile.
  const std::vector<TGfxSubscriber*> subscribers = FSubscribers;
  for (TGfxSubscriber* S : subscribers)
    if (std::find(FSubscribers.begin(), FSubscribers.end(), S) != FSubscribers.end()) S->HandleNotice(Code);
}

void TGfxDevice::HideSystemPointer() { SDL_ShowCursor(SDL_DISABLE); }

void TGfxDevice::ShowWindow() {
  if (FWindow) SDL_ShowWindow(FWindow);
}

bool TGfxDevice::ReadPixels(std::vector<TColorWord>& Out) {
  Out.clear();
  if (!FRenderer) return false;
  Out.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  const SDL_Rect r{0, 0, Width, Height};
  // ABGR8888 as a 32-bit value has red in the low byte, like a colour word.
  if (SDL_RenderReadPixels(FRenderer, &r, SDL_PIXELFORMAT_ABGR8888, Out.data(), Width * 4) != 0) {
    Out.clear();
    return false;
  }
  return true;
}

bool TGfxDevice::SavePng(const std::string& FileName) {
  std::vector<TColorWord> pixels;
  if (!ReadPixels(pixels)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), Width, Height, 32, Width * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  const bool ok = IMG_SavePNG(s, FileName.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}
