// The FTP reply reader on the bytes of a control connection, cut into lines as libcurl hands
// them over. Only the first line of the connection can be its greeting, and a refusal kept
// for an error message is a whole 4xx or 5xx line without its line end.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "transfer/ftp_replies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest = pm::fuzz::Bytes(data, size);
    pm::FtpReplies replies;
    replies.AwaitGreeting();
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end == std::string_view::npos ? rest.size() : end + 1);
        rest.remove_prefix(line.size());
        const bool greeting = replies.Read(line);
        PM_FUZZ_CHECK(!greeting || (first && line.starts_with("220")));
        // An empty line is no reply: the greeting is still awaited after it.
        if (line.find_first_not_of("\r\n") != std::string_view::npos) first = false;
        const std::string& refusal = replies.LastRefusal();
        if (refusal.empty()) continue;
        PM_FUZZ_CHECK(refusal.front() == '4' || refusal.front() == '5');
        PM_FUZZ_CHECK(refusal.back() != '\r' && refusal.back() != '\n');
    }
    return 0;
}
