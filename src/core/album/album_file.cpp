#include "album/album_file.h"

#include <charconv>

#include "platform/app_paths.h"
#include "platform/data_protection.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/text_codec.h"
#include "platform/text_format.h"

namespace pm {

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";  // U+2028

std::string Flag01(bool b) { return b ? "1" : "0"; }
std::string FlagMinus1(bool b) { return b ? "-1" : "0"; }

// filesize may pass 2 GiB, beyond the integer reader.
std::int64_t ReadInt64(const IniFile& ini, std::string_view block, std::string_view key, std::int64_t fallback) {
    auto v = ini.Value(block, key);
    if (!v) return fallback;
    std::string_view t = *v;
    int base = 10;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        t.remove_prefix(2);
    }
    std::int64_t n = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), n, base);
    if (t.empty() || ec != std::errc() || ptr != t.data() + t.size()) return fallback;
    return n;
}

}  // namespace

std::string EncodeLineBreaks(const std::string& value) {
    if (value.find_first_of("\r\n") == std::string::npos) return value;
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
            out += kLineSeparator;
        } else {
            out += c;
        }
    }
    return out;
}

std::string DecodeLineBreaks(const std::string& value) {
    if (value.find(kLineSeparator) == std::string::npos) return value;
    std::string out;
    for (std::size_t i = 0; i < value.size();) {
        if (value.compare(i, kLineSeparator.size(), kLineSeparator) == 0) {
            out += '\n';
            i += kLineSeparator.size();
        } else {
            out += value[i++];
        }
    }
    return out;
}

std::string AlbumFileText(const Album& album) {
    std::vector<std::string> lines;
    auto add = [&](std::string_view key, const std::string& value) {
        lines.push_back(std::string(key) + "=" + EncodeLineBreaks(value));
    };
    lines.push_back("[Album]");
    add("name", album.name);
    add("websiteurl", album.websiteUrl);
    add("ftphost", album.ftpHost);
    add("ftpalbumroot", album.ftpAlbumRoot);
    add("ftpusername", album.ftpUsername);
    add("ftppassword", StoredSecretForm(album.ftpPassword, album.unopenedFtpPassword));
    add("homelink", album.homeLink);
    add("sectioncount", IntText(static_cast<std::int64_t>(album.sections.size())));
    add("title", album.title);
    add("thumbnailsize", IntText(album.thumbnailSize));
    add("themename", album.indexThemeName);
    lines.emplace_back();
    int k = 1;
    for (const Section& s : album.sections) {
        lines.push_back("[Section_" + IntText(k++) + "]");
        add("name", s.name);
        add("caption", s.caption);
        add("description", s.description);
        add("created", s.created);
        add("lastuploaded", s.lastUploaded);
        add("itemforindex", s.itemForIndex);
        add("thumbnailsperpage", IntText(s.thumbnailsPerPage));
        add("thumbnailsacrosspage", IntText(s.thumbnailsAcrossPage));
        add("thumbnailwidth", IntText(s.thumbnailWidth));
        add("thumbnailsonly", Flag01(s.thumbnailsOnly));
        add("resizeimages", FlagMinus1(s.resizeImages));
        add("resizewidth", IntText(s.resizeWidth));
        add("resizeheight", IntText(s.resizeHeight));
        add("showpageheader", FlagMinus1(s.showPageHeader));
        add("pageheadertext", s.pageHeaderText);
        add("showpagefooter", FlagMinus1(s.showPageFooter));
        add("pagefootertext", s.pageFooterText);
        add("themeName", s.themeName);
        add("filesize", IntText(s.fileSize));
        for (std::size_t n = 0; n < s.pictures.size(); ++n)
            add("picture" + IntText(static_cast<std::int64_t>(n + 1)), s.pictures[n]);
        for (std::size_t n = 0; n < s.metaTags.size(); ++n)
            add("metatags" + IntText(static_cast<std::int64_t>(n)), s.metaTags[n]);
        lines.emplace_back();
    }
    return JoinLinesCrlf(lines);
}

void SaveAlbum(Album& album, const std::filesystem::path& path) {
    Album named = album;
    named.name = StripExtension(path.filename().string());
    WriteFileAtomic(path, AlbumFileText(named));
    album.name = named.name;
    album.filePath = path;
    AlbumDoesntNeedSaving(album);
}

std::string ApplySampleRule(const std::string& path, const std::filesystem::path& appDir) {
    std::string upper = path;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    auto at = upper.find("SAMPLES");
    if (at == std::string::npos) return path;
    std::string rest = path.substr(at);
    for (char& c : rest)
        if (c == '\\') c = '/';
    return (appDir / rest).string();
}

LoadedAlbum ParseAlbum(const std::string& text, const std::filesystem::path& path) {
    IniFile ini = IniFile::Parse(text);
    LoadedAlbum result;
    Album& a = result.album;
    auto str = [&](std::string_view block, std::string_view key, std::string_view fallback) {
        return DecodeLineBreaks(ini.ReadString(block, key, fallback));
    };
    const std::string album = "Album";
    a.name = str(album, "name", "default album");
    const int sample = ini.ReadInteger(album, "sample", 0);
    a.websiteUrl = str(album, "websiteurl", "");
    a.ftpHost = str(album, "ftphost", "");
    a.ftpAlbumRoot = str(album, "ftpalbumroot", "");
    a.ftpUsername = str(album, "ftpusername", "");
    const std::string storedPassword = ini.ReadString(album, "ftppassword", "");
    if (auto password = TryUnprotectSecret(storedPassword))
        a.ftpPassword = std::move(*password);
    else
        a.unopenedFtpPassword = storedPassword;
    a.homeLink = str(album, "homelink", "");
    const int sectionCount = ini.ReadInteger(album, "sectioncount", 0);
    a.title = str(album, "title", "untitled");
    a.thumbnailSize = ini.ReadInteger(album, "thumbnailsize", 120);
    a.indexThemeName = str(album, "themename", "");

    const std::filesystem::path appDir = sample == 1 ? AppDir() : std::filesystem::path();
    for (int k = 1; k <= sectionCount; ++k) {
        const std::string b = "Section_" + IntText(k);
        Section s;
        s.name = str(b, "name", "unknown");
        s.caption = str(b, "caption", "");
        s.description = str(b, "description", "");
        s.itemForIndex = str(b, "itemforindex", "");
        s.themeName = str(b, "themeName", "");
        s.created = str(b, "created", "unknown");
        s.lastUploaded = str(b, "lastuploaded", "n/a");
        s.thumbnailsPerPage = ini.ReadInteger(b, "thumbnailsperpage", 33);
        s.thumbnailsAcrossPage = ini.ReadInteger(b, "thumbnailsacrosspage", 3);
        s.thumbnailWidth = ini.ReadInteger(b, "thumbnailwidth", 200);
        s.thumbnailsOnly = ini.ReadBool(b, "thumbnailsonly", false);
        s.resizeImages = ini.ReadBool(b, "resizeimages", false);
        s.showPageHeader = ini.ReadBool(b, "showpageheader", false);
        s.showPageFooter = ini.ReadBool(b, "showpagefooter", false);
        s.fileSize = ReadInt64(ini, b, "filesize", 0);
        s.resizeWidth = ini.ReadInteger(b, "resizewidth", 800);
        s.resizeHeight = ini.ReadInteger(b, "resizeheight", 600);
        s.pageHeaderText = str(b, "pageheadertext", "click to see a larger image");
        s.pageFooterText = str(b, "pagefootertext", "click to see a larger image");
        s.thumbnailsStale = true;
        s.lastTab = 0;
        if (sample == 1) s.itemForIndex = ApplySampleRule(s.itemForIndex, appDir);
        for (int n = 1;; ++n) {
            std::string p = str(b, "picture" + IntText(n), "");
            if (sample == 1) p = ApplySampleRule(p, appDir);
            if (p.empty()) break;
            if (!FileExists(p)) result.missingPictures.push_back(p);
            s.pictures.push_back(std::move(p));
        }
        for (int n = 0;; ++n) {
            std::string tag = str(b, "metatags" + IntText(n), "");
            if (tag.empty()) break;
            s.metaTags.push_back(std::move(tag));
        }
        a.sections.push_back(std::move(s));
    }
    a.currentSection = a.sections.empty() ? -1 : 0;
    a.filePath = path;
    a.modified = false;
    return result;
}

LoadedAlbum LoadAlbum(const std::filesystem::path& path) {
    auto bytes = ReadFileBytes(path);
    return ParseAlbum(bytes ? DecodeFileText(*bytes) : std::string(), path);
}

}  // namespace pm
