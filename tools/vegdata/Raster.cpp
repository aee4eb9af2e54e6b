/*
 * Loads SVG and PNG pictures into TRaster through cairo. Both loaders first check the file with
 * RequireSource, bring the picture into an ARGB32 cairo surface and end in FromSurface, which
 * copies the pixels out and undoes the premultiplied alpha. Library errors become TDataError with
 * the file's name.
 */
#include "Raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

#include "DataError.h"
#include "platform/RegularFile.h"

namespace {

struct TSurfaceFree {
  void operator()(cairo_surface_t* S) const { cairo_surface_destroy(S); }
};
struct TCairoFree {
  void operator()(cairo_t* C) const { cairo_destroy(C); }
};
using TSurface = std::unique_ptr<cairo_surface_t, TSurfaceFree>;
using TCairo = std::unique_ptr<cairo_t, TCairoFree>;

// Cairo keeps premultiplied native-endian ARGB32; the archives hold straight alpha.
TRaster FromSurface(cairo_surface_t* S) {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(S);
  TRaster R(cairo_image_surface_get_width(S), cairo_image_surface_get_height(S));
  const uint8_t* Data = cairo_image_surface_get_data(S);
  int Stride = cairo_image_surface_get_stride(S);
  for (int32_t Y = 0; Y < R.Height; ++Y) {
    // The stride is in bytes and may exceed four times the width, so each row is found from it.
    const uint32_t* Row = reinterpret_cast<const uint32_t*>(Data + static_cast<size_t>(Y) * Stride);
    for (int32_t X = 0; X < R.Width; ++X) {
      uint32_t P = Row[X];
      uint32_t A = P >> 24;
      // Without this case the division below would be by zero.
      if (A == 0) {
        R.At(X, Y) = 0;
        continue;
      }
      // Divides the alpha back out, rounding to nearest: C = 64 with A = 128 gives (16320 + 64) /
      // 128 = 128. The cap keeps a channel larger than its alpha from spilling into the next byte.
      auto Un = [A](uint32_t C) { return std::min<uint32_t>(255, (C * 255 + A / 2) / A); };
      R.At(X, Y) = (A << 24) | (Un((P >> 16) & 255) << 16) | (Un((P >> 8) & 255) << 8) | Un(P & 255);
    }
  }
  return R;
}

}  // namespace

void RequireSource(const std::filesystem::path& File) {
  // The libraries would read a folder's nonsense or wait on a FIFO.
  if (!IsRegularFile(File.string())) throw TDataError(File.string() + ": missing or not a regular file");
}

TRaster RenderSvg(const std::filesystem::path& File, int32_t Width, int32_t Height) {
  RequireSource(File);
  GError* Err = nullptr;
  RsvgHandle* H = rsvg_handle_new_from_file(File.c_str(), &Err);
  if (!H) {
    std::string Msg = Err ? Err->message : "unknown error";
    if (Err) g_error_free(Err);
    throw TDataError(File.string() + ": " + Msg);
  }
  // From here on the handle is released on every path, including the throws below.
  std::unique_ptr<RsvgHandle, void (*)(gpointer)> Handle(H, g_object_unref);
  // Must precede the size query, which uses it to convert physical units: a width of 1in counts as
  // 96 pixels.
  rsvg_handle_set_dpi(H, 96.0);
  gdouble IW = 0, IH = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(H, &IW, &IH) || IW <= 0 || IH <= 0)
    throw TDataError(File.string() + ": the drawing needs a width and height (or a viewBox)");
  // If either side is not positive, both are replaced. Rounding up keeps a fractional edge: 10.2
  // becomes 11.
  if (Width <= 0 || Height <= 0) {
    Width = static_cast<int32_t>(std::ceil(IW));
    Height = static_cast<int32_t>(std::ceil(IH));
  }
  TSurface S(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height));
  if (cairo_surface_status(S.get()) != CAIRO_STATUS_SUCCESS) throw TDataError(File.string() + ": out of memory");
  TCairo Cr(cairo_create(S.get()));
  // The viewport is the whole target: the drawing is scaled to the requested size.
  RsvgRectangle Viewport{0, 0, static_cast<double>(Width), static_cast<double>(Height)};
  if (!rsvg_handle_render_document(H, Cr.get(), &Viewport, &Err)) {
    std::string Msg = Err ? Err->message : "cannot be rendered";
    if (Err) g_error_free(Err);
    throw TDataError(File.string() + ": " + Msg);
  }
  return FromSurface(S.get());
}

TRaster LoadPng(const std::filesystem::path& File) {
  RequireSource(File);
  // Cairo reports failure through the surface's status and not by a null pointer, hence the test
  // that follows.
  TSurface S(cairo_image_surface_create_from_png(File.c_str()));
  if (cairo_surface_status(S.get()) != CAIRO_STATUS_SUCCESS)
    throw TDataError(File.string() + ": not a readable PNG picture");
  // Pictures without alpha come as RGB24 (top byte undefined): make them opaque ARGB32 first.
  if (cairo_image_surface_get_format(S.get()) != CAIRO_FORMAT_ARGB32) {
    TSurface T(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(S.get()),
                                          cairo_image_surface_get_height(S.get())));
    TCairo Cr(cairo_create(T.get()));
    cairo_set_source_surface(Cr.get(), S.get(), 0, 0);
    // Replaces the target's pixels instead of blending over them; a source without alpha counts as
    // fully opaque.
    cairo_set_operator(Cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(Cr.get());
    return FromSurface(T.get());
  }
  return FromSurface(S.get());
}
