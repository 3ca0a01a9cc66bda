#pragma once
// Reading a WebDAV server's answer to PROPFIND: a multistatus XML document with one response
// per resource, each naming its path (href) and, in property groups that carry a status of
// their own, whether it is a collection (a folder) and its length in bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transfer/ftp_listing.h"

namespace pm {

struct DavResource {
    // The href's path, percent-escapes decoded: "/albums/Summer Hills/" for
    // "https://host/albums/Summer%20Hills/".
    std::string path;
    bool isFolder = false;
    // getcontentlength, for a file that gives one as a plain number.
    std::optional<std::uint64_t> size;
};

// Every resource the document describes, in its order. Elements are matched by namespace
// ("DAV:") whatever prefix the document gives it; a property counts only from a propstat
// whose status is a success, a response whose own status is a failure is left out. Throws
// pm::Error saying why when body is no multistatus document (not well-formed, another root,
// a document type declaration, an href that is not a valid percent-encoded path).
std::vector<DavResource> ReadMultistatus(std::string_view body);

// The entries directly inside the folder folderPath (decoded, as ReadMultistatus gives paths;
// a trailing "/" or none), named by their last path segment: the folder's own response and
// anything not directly inside it are left out. Sizes are those of files only.
std::vector<FtpListingEntry> FolderEntries(const std::vector<DavResource>& resources, std::string_view folderPath);

// The resource that is the folder folderPath itself; nothing when the document has none.
std::optional<DavResource> FolderItself(const std::vector<DavResource>& resources, std::string_view folderPath);

// text with its %XX escapes decoded; nothing when a "%" is not followed by two hex digits.
std::optional<std::string> PercentDecoded(std::string_view text);

}  // namespace pm
