// Renders one SVG drawing to a PNG picture at the drawing's own size: the quit screen's pictures
// are files the game loads by name, not archive records.
#include <cairo.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "DataError.h"
#include "Raster.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s drawing.svg picture.png\n", argv[0]);
    return 2;
  }
  try {
    const TRaster r = RenderSvg(argv[1], 0, 0);
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> s(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.Width, r.Height), cairo_surface_destroy);
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) throw TDataError("out of memory");
    cairo_surface_flush(s.get());
    uint8_t* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    // The raster holds straight alpha; cairo's surfaces are premultiplied.
    for (int32_t y = 0; y < r.Height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      for (int32_t x = 0; x < r.Width; ++x) {
        const uint32_t p = r.At(x, y);
        const uint32_t a = p >> 24;
        const auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
        row[x] = (a << 24) | (pre((p >> 16) & 255) << 16) | (pre((p >> 8) & 255) << 8) | pre(p & 255);
      }
    }
    cairo_surface_mark_dirty(s.get());
    if (cairo_surface_write_to_png(s.get(), argv[2]) != CAIRO_STATUS_SUCCESS)
      throw TDataError(std::string(argv[2]) + ": cannot be written");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
