// The SVG renderer's, font, window and GL libraries keep process-wide caches that they never free; the
// leak checker is told to ignore those and nothing of ours.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_options();

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:librsvg-2.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libcairo.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libgdk_pixbuf-2.0.so\n"
           "leak:libSDL2-2.0.so\n"
           "leak:libEGL\n"
           "leak:libGLESv2\n"
           "leak:libgbm\n"
           "leak:libdrm\n"
           "leak:_dri.so\n"
           "leak:libLLVM\n";
}
