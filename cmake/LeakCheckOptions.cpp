// The leak check's settings for every program of the sanitizer build, so that a program started by hand checks the
// same way as under CTest. The runtime reads them before main(), and LSAN_OPTIONS still overrides each of them.

extern "C" const char* __lsan_default_options();

// The runtime finds where a block of dynamic thread-local storage starts by reading the 16 bytes before it, a header
// that our C library does not write. When such a block happens to start 16 bytes past a page, it reads the heap's own
// chunk header instead, takes a number from it for an address, and the leak check dies on it at exit, after every test
// has passed. Turning the guess off loses nothing: the thread's table of those blocks is itself on the heap, reached
// from the thread's static storage, and the blocks and what they point to are scanned through it.
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
