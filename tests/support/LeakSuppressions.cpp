// The font and graphics libraries keep caches for the life of the process that the leak checker counts;
// they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libpango\n"
           "leak:libharfbuzz.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libSDL2-2.0.so\n";
}
