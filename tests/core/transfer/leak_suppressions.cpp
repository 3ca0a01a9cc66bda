// What LeakSanitizer may not report in these tests. libssh2 1.10 does not free the numbers
// of an RSA user key it loads (the test of an RSA key refused by an SFTP server); libcrypto
// is built without frame pointers, so its allocations cannot be told apart any further.
// The project's own code never calls libcrypto.
extern "C" const char* __lsan_default_suppressions();  // NOLINT(readability-identifier-naming)

extern "C" const char* __lsan_default_suppressions() {  // NOLINT(readability-identifier-naming)
    return "leak:libcrypto.so\n";
}
