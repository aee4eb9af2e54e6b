// The SVG renderer's libraries keep one-time allocations (type tables, font caches) for the life
// of the process; they are not ours to free. Linked into every program that renders SVG, so the
// sanitizer build can run them during the normal build too.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:librsvg\nleak:libglib\nleak:libgobject\nleak:libgio\nleak:libpango\nleak:libfontconfig\n"
         "leak:libcairo\nleak:libharfbuzz\nleak:libgdk_pixbuf\n";
}
