// Leak checks of a sanitizer build: the font configuration library under Qt's
// text drawing keeps a cache for the life of the process, which is no leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
