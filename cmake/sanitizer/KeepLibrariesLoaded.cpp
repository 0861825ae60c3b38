// Linked into the game only in the sanitizer build. Libraries opened at run time (Mesa's
// driver under the window) stay mapped until the process ends. LeakSanitizer looks at
// exit: a library already unmapped shows its own allocations (Mesa's, 250 bytes) as leaks
// of an "<unknown module>" that tests/lsan.supp cannot name, while mapped, it still holds
// them.

extern "C" int dlclose(void*) { return 0; }
