/*
 * Maps connection kinds to captions and album-file words by array index, and words back to kinds
 * by exact, case-sensitive search.
 */
#include "album/connection_kind.h"

namespace pm {
namespace {

// Kept in enum order, since casts index it both ways.
constexpr std::string_view kWords[] = {"ftp", "ftps", "sftp"};

}  // namespace

std::string_view ConnectionCaption(ConnectionKind kind) { return kConnectionCaptions[static_cast<int>(kind)]; }

std::string_view ConnectionWord(ConnectionKind kind) { return kWords[static_cast<int>(kind)]; }

std::optional<ConnectionKind> ConnectionFromWord(std::string_view word) {
    for (int i = 0; i < 3; ++i)
        if (word == kWords[i]) return static_cast<ConnectionKind>(i);
    return std::nullopt;
}

}  // namespace pm
