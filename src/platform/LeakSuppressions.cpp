// The font, sound and graphics libraries keep caches for the life of the process; they are not ours to free.
// Builds with the address sanitizer read this list. A program that brings its own list keeps that one (every
// object of the game is linked, so this definition is weak and gives way).
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libharfbuzz.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libSDL2-2.0.so\n";
}
