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

std::string AlbumFileText(const TAlbumInfo& album) {
    std::vector<std::string> lines;
    auto add = [&](std::string_view key, const std::string& value) {
        lines.push_back(std::string(key) + "=" + EncodeLineBreaks(value));
    };
    lines.push_back("[Album]");
    add("name", album.name);
    add("websiteurl", album.websiteurl);
    add("ftphost", album.ftphost);
    add("ftpalbumroot", album.ftpalbumroot);
    add("ftpusername", album.ftpusername);
    add("ftppassword", ProtectSecret(album.ftppassword));
    add("homelink", album.homelink);
    add("sectioncount", IntText(static_cast<std::int64_t>(album.sections.size())));
    add("title", album.title);
    add("thumbnailsize", IntText(album.thumbnailsize));
    add("themename", album.themename);
    lines.emplace_back();
    int k = 1;
    for (const TSectionInfo& s : album.sections) {
        lines.push_back("[Section_" + IntText(k++) + "]");
        add("name", s.name);
        add("caption", s.caption);
        add("description", s.description);
        add("created", s.created);
        add("lastuploaded", s.lastuploaded);
        add("itemforindex", s.itemforindex);
        add("thumbnailsperpage", IntText(s.thumbnailsperpage));
        add("thumbnailsacrosspage", IntText(s.thumbnailsacrosspage));
        add("thumbnailwidth", IntText(s.thumbnailwidth));
        add("thumbnailsonly", Flag01(s.thumbnailsonly));
        add("resizeimages", FlagMinus1(s.resizeimages));
        add("resizewidth", IntText(s.resizewidth));
        add("resizeheight", IntText(s.resizeheight));
        add("showpageheader", FlagMinus1(s.showpageheader));
        add("pageheadertext", s.pageheadertext);
        add("showpagefooter", FlagMinus1(s.showpagefooter));
        add("pagefootertext", s.pagefootertext);
        add("themeName", s.themeName);
        add("filesize", IntText(s.filesize));
        for (std::size_t n = 0; n < s.pictures.size(); ++n) add("picture" + IntText(static_cast<std::int64_t>(n + 1)), s.pictures[n]);
        for (std::size_t n = 0; n < s.metatags.size(); ++n) add("metatags" + IntText(static_cast<std::int64_t>(n)), s.metatags[n]);
        lines.emplace_back();
    }
    return JoinLinesCrlf(lines);
}

void SaveAlbum(TAlbumInfo& album, const std::filesystem::path& path) {
    TAlbumInfo named = album;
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
    TAlbumInfo& a = result.album;
    auto str = [&](std::string_view block, std::string_view key, std::string_view fallback) {
        return DecodeLineBreaks(ini.ReadString(block, key, fallback));
    };
    const std::string album = "Album";
    a.name = str(album, "name", "default album");
    const int sample = ini.ReadInteger(album, "sample", 0);
    a.websiteurl = str(album, "websiteurl", "");
    a.ftphost = str(album, "ftphost", "");
    a.ftpalbumroot = str(album, "ftpalbumroot", "");
    a.ftpusername = str(album, "ftpusername", "");
    a.ftppassword = UnprotectSecret(ini.ReadString(album, "ftppassword", ""));
    a.homelink = str(album, "homelink", "");
    const int sectionCount = ini.ReadInteger(album, "sectioncount", 0);
    a.title = str(album, "title", "untitled");
    a.thumbnailsize = ini.ReadInteger(album, "thumbnailsize", 120);
    a.themename = str(album, "themename", "");

    const std::filesystem::path appDir = sample == 1 ? AppDir() : std::filesystem::path();
    for (int k = 1; k <= sectionCount; ++k) {
        const std::string b = "Section_" + IntText(k);
        TSectionInfo s;
        s.name = str(b, "name", "unknown");
        s.caption = str(b, "caption", "");
        s.description = str(b, "description", "");
        s.itemforindex = str(b, "itemforindex", "");
        s.themeName = str(b, "themeName", "");
        s.created = str(b, "created", "unknown");
        s.lastuploaded = str(b, "lastuploaded", "n/a");
        s.thumbnailsperpage = ini.ReadInteger(b, "thumbnailsperpage", 33);
        s.thumbnailsacrosspage = ini.ReadInteger(b, "thumbnailsacrosspage", 3);
        s.thumbnailwidth = ini.ReadInteger(b, "thumbnailwidth", 200);
        s.thumbnailsonly = ini.ReadBool(b, "thumbnailsonly", false);
        s.resizeimages = ini.ReadBool(b, "resizeimages", false);
        s.showpageheader = ini.ReadBool(b, "showpageheader", false);
        s.showpagefooter = ini.ReadBool(b, "showpagefooter", false);
        s.filesize = ReadInt64(ini, b, "filesize", 0);
        s.resizewidth = ini.ReadInteger(b, "resizewidth", 800);
        s.resizeheight = ini.ReadInteger(b, "resizeheight", 600);
        s.pageheadertext = str(b, "pageheadertext", "click to see a larger image");
        s.pagefootertext = str(b, "pagefootertext", "click to see a larger image");
        s.thumbnailsstale = true;
        s.lasttab = 0;
        if (sample == 1) s.itemforindex = ApplySampleRule(s.itemforindex, appDir);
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
            s.metatags.push_back(std::move(tag));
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
