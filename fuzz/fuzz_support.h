#pragma once
// What every fuzz target shares: a scratch folder of its own for the files that the readers
// read and the writers write, and a way to report a broken rule as a finding.
//
// The scratch folder lies in the temporary folder and is removed at exit. It holds the
// application folder ("app", with "themes", "data" and "samples"), the configuration folder
// ("config", with a fixed key, so that a sealed password in a seed opens) and "work" for the
// files of each input. The current folder stays as it is: libFuzzer's paths may be relative.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace pm::fuzz {

// Makes the scratch folder on the first call (LLVMFuzzerInitialize makes that call) and points
// AppDir() and $XDG_CONFIG_HOME into it.
const std::filesystem::path& Scratch();

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Writes bytes to a file of the scratch folder, replacing it.
void WriteScratchFile(const std::filesystem::path& path, std::string_view bytes);

// A rule of the code was broken: prints it and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(const char* file, int line, const char* rule, const std::string& detail = {});

}  // namespace pm::fuzz

#define PM_FUZZ_CHECK(rule)                                       \
    do {                                                          \
        if (!(rule)) ::pm::fuzz::Fail(__FILE__, __LINE__, #rule); \
    } while (false)

#define PM_FUZZ_CHECK_EQ(a, b)                                                            \
    do {                                                                                  \
        if (!((a) == (b)))                                                                \
            ::pm::fuzz::Fail(__FILE__, __LINE__, #a " == " #b,                            \
                             "\"" + std::string(a) + "\" != \"" + std::string(b) + "\""); \
    } while (false)
