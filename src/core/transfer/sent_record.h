#pragma once
// The record of what uploads sent to one folder of one FTP server with one login: each
// remote file's name, size and content hash. It lives in the user's cache folder, never
// on the server, so the remote tree holds only the album's files.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace pm {

struct SentFile {
    std::uint64_t size = 0;
    std::string hash;  // platform/content_hash.h
};

// Remote file name to what was sent under it.
using SentFiles = std::map<std::string, SentFile>;

// The folder a record describes. The password is no part of it.
struct RemoteFolder {
    std::string connection;  // "ftp", "ftps", "sftp": one host may serve each differently
    std::string host;
    int port = 21;
    std::string user;
    std::string path;  // as reached from the login folder: "albums/trip/Beach"
};

// The record's file in recordsDir. Its name is a hash of the folder's connection, host,
// port, user and path, so the file name tells nothing of the login.
std::filesystem::path SentRecordPath(const std::filesystem::path& recordsDir, const RemoteFolder& folder);

// Whether a remote name can be kept in a record (a line break in it could not).
bool CanRecordName(const std::string& remoteName);

// The record as written by SentRecordText and then extended by AppendToSentRecord, lines
// read in order: SentLine sets what a name holds, DroppedLine forgets it. nullopt for a
// text that is not one, whole: another first line, a line of the wrong form or not ended,
// a size that is no number, a hash that is not 64 hex digits. A record that cannot be
// trusted in every line is trusted in none.
std::optional<SentFiles> ParseSentRecord(const std::string& text);
std::string SentRecordText(const SentFiles& files);
std::string SentLine(const std::string& remoteName, const SentFile& file);
std::string DroppedLine(const std::string& remoteName);

// Reads the record at path; nullopt when there is none or it cannot be read or parsed,
// and when it is not to be trusted: a symbolic link, a file of another user, or a file in
// a folder that is not this user's or that others may write into.
std::optional<SentFiles> ReadSentRecord(const std::filesystem::path& path);
// Writes the record at path (its folder made, and set to this user alone also when it
// exists), replacing the file in one step so that a write that fails leaves the record
// before it; a record that is not trusted is removed first. Throws pm::Error.
void WriteSentRecord(const std::filesystem::path& path, const SentFiles& files);
// Adds lines to the record at path, which must exist, in one write: a file confirmed
// costs no new file and no rename (which some file systems make wait for the disk).
// Throws pm::Error.
void AppendToSentRecord(const std::filesystem::path& path, const std::string& lines);

}  // namespace pm
