/*
 * Turns a PROPFIND answer into resources and picks a folder's entries, or the folder itself, out
 * of them. ReadMultistatus runs expat over the whole body, and its callbacks feed a Reader that
 * tracks the open elements and collects values per propstat, then per response. A finished
 * response has its href reduced to a decoded path and joins the list. FolderEntries and
 * FolderItself then compare those paths with the folder's, ignoring slashes at the end.
 */
#include "transfer/dav_multistatus.h"

#include <expat.h>

#include <charconv>
#include <climits>
#include <memory>

#include "platform/error.h"

namespace pm {
namespace {

// Expat gives a namespaced name as the namespace, this separator and the local name.
constexpr char kNamespaceSeparator = ' ';
// Expat reports an href of this namespace as "DAV: href", whatever prefix the document uses.
constexpr std::string_view kDavNamespace = "DAV:";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The code of a status line "HTTP/1.1 200 OK"; 0 when it has none.
int StatusCode(std::string_view line) {
    line = Trimmed(line);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return 0;
    const std::string_view rest = line.substr(blank + 1);
    int code = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), code);
    // Exactly three characters must have been read: "200 OK" gives 200, while "20" or "2000" gives
    // 0. A 0 is harmless for a response but makes a propstat count as not successful.
    if (error != std::errc() || end - rest.data() != 3) return 0;
    return code;
}

bool IsSuccess(int code) { return code >= 200 && code < 300; }

// Takes the text only if all of it is a number: " 1234 " gives 1234, while "12 KB", "-1", an empty
// text or a number beyond 64 bits gives nothing.
std::optional<std::uint64_t> ContentLength(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    std::uint64_t size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return size;
}

// The path of an href: an absolute address loses its scheme and host.
std::string_view HrefPath(std::string_view href) {
    const std::size_t scheme = href.find("://");
    if (scheme == std::string_view::npos || href.find('/') < scheme) return href;
    const std::size_t path = href.find('/', scheme + 3);
    return path == std::string_view::npos ? std::string_view("/") : href.substr(path);
}

// A path without the slashes at its end: "/a/b/" and "/a/b" are the same folder, "/" is "".
std::string_view WithoutTrailingSlashes(std::string_view path) {
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

// The parser's state between callbacks. Start pushes each element on open and clears what belongs
// to a new response or propstat; Text collects characters; End evaluates the element before
// popping it. Values move upwards as elements close: from text to the propstat fields, from there
// to resource, and from there to resources.
struct Reader {
    // The DAV: elements open now, by local name; "" for an element of another namespace.
    std::vector<std::string> open;
    std::string text;  // of the href, status or length being read
    std::optional<std::string> href;
    // 0 while the response has given no status of its own, which is the usual case when it has
    // propstats.
    int responseStatus = 0;
    // The propstat fields are held back until the group closes, because its status may come after
    // its properties.
    bool propstatFolder = false;
    std::optional<std::string> propstatLength;
    int propstatStatus = 0;
    DavResource resource;
    std::vector<DavResource> resources;
    // The first reason for refusing the document; empty as long as there is none.
    std::string failure;
    // Borrowed from ReadMultistatus, which sets it before parsing; Fail needs it to stop.
    XML_Parser parser = nullptr;

    // Whether the element open now is name, inside the chain of parents given.
    bool At(std::initializer_list<std::string_view> chain) const {
        if (open.size() < chain.size()) return false;
        // Compares the innermost elements only: with multistatus, response and propstat open, a
        // chain of two starts at index 1. A foreign element is "" and matches no name, so anything
        // inside it fails the chain too.
        std::size_t i = open.size() - chain.size();
        for (const std::string_view name : chain)
            if (open[i++] != name) return false;
        return true;
    }

    void Fail(std::string why) {
        // Expat may still make a callback after being stopped, so a later reason must not replace
        // the first.
        if (failure.empty()) failure = std::move(why);
        XML_StopParser(parser, XML_FALSE);
    }

    void Start(const char* name) {
        const std::string_view full(name);
        const std::size_t separator = full.find(kNamespaceSeparator);
        const bool dav = separator != std::string_view::npos && full.substr(0, separator) == kDavNamespace;
        // Pushed before any check can fail, and for foreign elements too, so that each End has its
        // own entry to pop.
        open.emplace_back(dav ? full.substr(separator + 1) : std::string_view());
        if (open.size() == 1 && open.back() != "multistatus") return Fail("it is not a multistatus document");
        if (At({"multistatus", "response"})) {
            href.reset();
            responseStatus = 0;
            resource = {};
        } else if (At({"response", "propstat"})) {
            propstatFolder = false;
            propstatLength.reset();
            propstatStatus = 0;
        } else if (At({"propstat", "prop", "resourcetype", "collection"})) {
            propstatFolder = true;
        }
        // Each tag starts the text afresh, which drops the white space between elements.
        text.clear();
    }

    void End() {
        // Only the first href of a response counts.
        if (At({"response", "href"}) && !href) {
            href = std::string(Trimmed(text));
        } else if (At({"response", "status"})) {
            responseStatus = StatusCode(text);
        } else if (At({"propstat", "status"})) {
            propstatStatus = StatusCode(text);
        } else if (At({"propstat", "prop", "getcontentlength"})) {
            propstatLength = text;
        } else if (At({"response", "propstat"})) {
            // A group of properties the server could not give (404 for a folder's length) says nothing.
            if (IsSuccess(propstatStatus)) {
                // A response may have several successful groups, so one that does not mention the
                // type must not undo a folder found earlier. For a folder with resourcetype under
                // 200 and getcontentlength under 404, only the first group is used.
                resource.isFolder = resource.isFolder || propstatFolder;
                if (propstatLength) resource.size = ContentLength(*propstatLength);
            }
        } else if (At({"multistatus", "response"})) {
            EndResponse();
        }
        open.pop_back();
        text.clear();
    }

    void EndResponse() {
        // A response without an href names nothing. One with no status (0) is kept, one with 404
        // is dropped.
        if (!href || (responseStatus != 0 && !IsSuccess(responseStatus))) return;
        const std::optional<std::string> path = PercentDecoded(HrefPath(*href));
        if (!path) return Fail("the address \"" + *href + "\" is not valid");
        resource.path = *path;
        // Some servers give a length for folders as well; size is for files only.
        if (resource.isFolder) resource.size.reset();
        // The moved-from resource is assigned afresh when the next response starts.
        resources.push_back(std::move(resource));
    }

    // Expat may deliver one text in several pieces, hence the append. Text of other elements is
    // not kept.
    void Text(std::string_view part) {
        if (At({"response", "href"}) || At({"response", "status"}) || At({"propstat", "status"}) ||
            At({"propstat", "prop", "getcontentlength"}))
            text.append(part);
    }
};

struct ParserFree {
    void operator()(XML_Parser parser) const noexcept { XML_ParserFree(parser); }
};

// The value of a hex digit in either case, -1 for any other character.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// Decodes in a single pass, so "%2520" becomes "%20" and not a blank. The result is bytes, with no
// check of their encoding.
std::optional<std::string> PercentDecoded(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // A digit past the end counts as -1, so a text ending in "%2" is refused by the same test
        // as "%zz".
        const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

std::vector<DavResource> ReadMultistatus(std::string_view body) {
    // XML_Parse takes the length as an int, so a longer body could not be passed whole.
    if (body.size() > static_cast<std::size_t>(INT_MAX)) throw Error("it is too long");
    const std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreateNS(nullptr, kNamespaceSeparator));
    if (!parser) throw Error("out of memory");
    Reader reader;
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(
        parser.get(), [](void* r, const XML_Char* name, const XML_Char**) { static_cast<Reader*>(r)->Start(name); },
        [](void* r, const XML_Char*) { static_cast<Reader*>(r)->End(); });
    XML_SetCharacterDataHandler(parser.get(), [](void* r, const XML_Char* data, int length) {
        static_cast<Reader*>(r)->Text(std::string_view(data, static_cast<std::size_t>(length)));
    });
    // A multistatus document never has one; refusing it keeps entity expansion out.
    XML_SetStartDoctypeDeclHandler(parser.get(), [](void* r, const XML_Char*, const XML_Char*, const XML_Char*, int) {
        static_cast<Reader*>(r)->Fail("it declares a document type");
    });
    const XML_Status status = XML_Parse(parser.get(), body.data(), static_cast<int>(body.size()), XML_TRUE);
    // Asked before the status: a stop by Fail also makes XML_Parse report an error, but only a
    // general one about aborted parsing.
    if (!reader.failure.empty()) throw Error(reader.failure);
    if (status != XML_STATUS_OK)
        throw Error(std::string("it is not well-formed XML (") + XML_ErrorString(XML_GetErrorCode(parser.get())) +
                    " at line " + std::to_string(XML_GetCurrentLineNumber(parser.get())) + ")");
    return std::move(reader.resources);
}

namespace {

// The path of a resource as a full path: a relative href is taken from the folder.
std::string FullPath(const DavResource& resource, std::string_view folder) {
    // For the folder "/a", the href "b.jpg" gives "/a/b.jpg"; an empty one gives "/a/", the folder
    // itself.
    if (!resource.path.empty() && resource.path.front() == '/') return resource.path;
    return std::string(folder) + "/" + resource.path;
}

}  // namespace

std::vector<FtpListingEntry> FolderEntries(const std::vector<DavResource>& resources, std::string_view folderPath) {
    // The root "/" becomes "", so the tests below work for it unchanged: "/x" has its slash at
    // index 0 and the name "x".
    const std::string_view folder = WithoutTrailingSlashes(folderPath);
    std::vector<FtpListingEntry> entries;
    for (const DavResource& resource : resources) {
        // Must stay a named variable: path and name are views into it.
        const std::string full = FullPath(resource, folder);
        const std::string_view path = WithoutTrailingSlashes(full);
        // The length is tested first, so that the index is valid. For the folder "/a", "/a/" is
        // the folder itself, and "/ab/c" starts alike but has no slash at index 2.
        if (path.size() <= folder.size() + 1 || path.substr(0, folder.size()) != folder || path[folder.size()] != '/')
            continue;
        const std::string_view name = path.substr(folder.size() + 1);
        // "/a/b/c" leaves "b/c", which lies deeper. "." and ".." would name the folder or its
        // parent, not an entry.
        if (name.find('/') != std::string_view::npos || name == "." || name == "..") continue;
        entries.push_back({std::string(name), resource.isFolder, resource.isFolder ? std::nullopt : resource.size});
    }
    return entries;
}

// Matches by path alone and returns the first hit, so isFolder still has to be looked at: a file
// with that path is found as well.
std::optional<DavResource> FolderItself(const std::vector<DavResource>& resources, std::string_view folderPath) {
    const std::string_view folder = WithoutTrailingSlashes(folderPath);
    for (const DavResource& resource : resources) {
        const std::string full = FullPath(resource, folder);
        if (WithoutTrailingSlashes(full) == folder) return resource;
    }
    return std::nullopt;
}

}  // namespace pm
