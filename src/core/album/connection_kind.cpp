/*
 * Turns a connection kind into its caption or file word by table index, and a word back into its
 * kind by exact, case-sensitive search.
 */
#include "album/connection_kind.h"

#include <iterator>

namespace pm {
namespace {

// In the enum's order, since an entry's position is its kind's value.
constexpr std::string_view kWords[] = {"ftp", "ftps", "sftp", "webdav"};

}  // namespace

std::string_view ConnectionCaption(ConnectionKind kind) { return kConnectionCaptions[static_cast<int>(kind)]; }

std::string_view ConnectionWord(ConnectionKind kind) { return kWords[static_cast<int>(kind)]; }

std::optional<ConnectionKind> ConnectionFromWord(std::string_view word) {
    for (std::size_t i = 0; i < std::size(kWords); ++i)
        if (word == kWords[i]) return static_cast<ConnectionKind>(i);
    return std::nullopt;
}

}  // namespace pm
