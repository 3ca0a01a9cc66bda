#include "album/album_file.h"

#include <algorithm>
#include <charconv>
#include <variant>

#include "platform/app_paths.h"
#include "platform/data_protection.h"
#include "platform/error.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/regular_file.h"
#include "platform/text_codec.h"
#include "platform/text_format.h"

namespace pm {

namespace {

constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";  // U+2028

// The keys of the album file, in the order they are written, with the value each reads
// as when it is missing. Nothing else in the program spells a key.
//
// The fallbacks of missing keys are not all what a new album or section gets (33 against
// 30 thumbnails per page, "click to see a larger image", a thumbnail size of 120,
// "unknown" and "n/a"): they are how every earlier version read a file without the key,
// and a file read again must show what it always showed.

// How a flag is written; every form reads as an integer, any value but 0 being true.
// OneWhenSet writes "1" and leaves the line out when the flag is off, so that a key added
// later changes nothing in the files of those who never turn it on.
enum class FlagForm { OneZero, MinusOneZero, OneWhenSet };

template <class Record>
struct Flag {
    bool Record::*member;
    FlagForm form;
};

// Keys of the album block that are not a field of their own.
struct PasswordField {};      // sealed in the file, in clear in memory
struct SectionCountField {};  // how many section blocks follow

// A missing key's value: a text, or a number for number and flag fields.
struct Fallback {
    std::string_view text;
    std::int64_t number = 0;
};
constexpr Fallback Text(std::string_view text) { return {text, 0}; }
constexpr Fallback Number(std::int64_t number) { return {{}, number}; }

template <class Record, class... Special>
struct Key {
    std::string_view name;
    std::variant<std::string Record::*, int Record::*, std::int64_t Record::*, Flag<Record>, Special...> field;
    Fallback fallback;
};

using AlbumKey = Key<Album, PasswordField, SectionCountField>;
using SectionKey = Key<Section>;

constexpr std::string_view kAlbumBlock = "Album";
constexpr std::string_view kSectionBlockPrefix = "Section_";  // + 1, 2, 3 ...
constexpr std::string_view kSampleKey = "sample";             // read, never written
constexpr std::string_view kPictureKeyPrefix = "picture";     // + 1, 2, 3 ...
// The caption of the picture of the same number, written beside it and only when the
// picture has one, so that an album without captions is written as it always was.
constexpr std::string_view kPictureCaptionKeyPrefix = "caption";  // + 1, 2, 3 ...
constexpr std::string_view kMetaTagKeyPrefix = "metatags";        // + 0, 1, 2 ...
// How the files are sent; written only for another kind than plain FTP, so that an album
// that keeps to FTP is written as it always was.
constexpr std::string_view kConnectionKey = "connection";
// The page set; written only for Modern, so that every other album is written as it was.
constexpr std::string_view kPageStyleKey = "pagestyle";
constexpr std::string_view kModernPageStyle = "modern";
// The server's port, written only when the user gave one, for the same reason.
constexpr std::string_view kPortKey = "ftpport";

const AlbumKey kAlbumKeys[] = {
    {"name", &Album::name, Text(kNewAlbumName)},
    {"websiteurl", &Album::websiteUrl, Text("")},
    {"ftphost", &Album::ftpHost, Text("")},
    {"ftpalbumroot", &Album::ftpAlbumRoot, Text("")},
    {"ftpusername", &Album::ftpUsername, Text("")},
    {"ftppassword", PasswordField{}, Text("")},
    {"homelink", &Album::homeLink, Text("")},
    {"sectioncount", SectionCountField{}, Number(0)},
    {"title", &Album::title, Text(kNewAlbumTitle)},
    {"thumbnailsize", &Album::thumbnailSize, Number(120)},
    {"themename", &Album::indexThemeName, Text("")},
    {"sendchangedonly", Flag<Album>{&Album::sendChangedOnly, FlagForm::OneWhenSet}, Number(0)},
    {"removestalefiles", Flag<Album>{&Album::removeStaleFiles, FlagForm::OneWhenSet}, Number(0)},
};

const SectionKey kSectionKeys[] = {
    {"name", &Section::name, Text("unknown")},
    {"caption", &Section::caption, Text("")},
    {"description", &Section::description, Text("")},
    {"created", &Section::created, Text("unknown")},
    {"lastuploaded", &Section::lastUploaded, Text("n/a")},
    {"itemforindex", &Section::itemForIndex, Text("")},
    {"thumbnailsperpage", &Section::thumbnailsPerPage, Number(33)},
    {"thumbnailsacrosspage", &Section::thumbnailsAcrossPage, Number(kNewThumbnailsAcross)},
    {"thumbnailwidth", &Section::thumbnailWidth, Number(kNewThumbnailWidth)},
    {"thumbnailsonly", Flag<Section>{&Section::thumbnailsOnly, FlagForm::OneZero}, Number(0)},
    {"resizeimages", Flag<Section>{&Section::resizeImages, FlagForm::MinusOneZero}, Number(0)},
    {"resizewidth", &Section::resizeWidth, Number(kNewResizeWidth)},
    {"resizeheight", &Section::resizeHeight, Number(kNewResizeHeight)},
    {"showpageheader", Flag<Section>{&Section::showPageHeader, FlagForm::MinusOneZero}, Number(0)},
    {"pageheadertext", &Section::pageHeaderText, Text("click to see a larger image")},
    {"showpagefooter", Flag<Section>{&Section::showPageFooter, FlagForm::MinusOneZero}, Number(0)},
    {"pagefootertext", &Section::pageFooterText, Text("click to see a larger image")},
    {"themeName", &Section::themeName, Text("")},
    {"filesize", &Section::fileSize, Number(0)},
};

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string SectionBlockName(int k) { return std::string(kSectionBlockPrefix) + IntText(k); }

// How many of the blocks Section_1 .. Section_<count> the file holds, by the names the
// reader looks up ("Section_01" is not one of them).
int SectionBlocksHeld(const IniFile& ini, int count) {
    std::string prefix(kSectionBlockPrefix);
    for (char& c : prefix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    int held = 0;
    for (const std::string& name : ini.BlockNames()) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view number = std::string_view(name).substr(prefix.size());
        int k = 0;
        auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), k);
        if (ec != std::errc() || ptr != number.data() + number.size() || k < 1 || k > count) continue;
        if (IntText(k) == number) ++held;
    }
    return held;
}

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

// The lines "key=value" of one record, in table order; specials asks the album block's
// own keys for their text.
template <class Record, class KeyTable, class Specials>
void WriteKeys(std::vector<std::string>& lines, const Record& record, const KeyTable& keys, Specials specials) {
    for (const auto& key : keys) {
        if (const auto* flag = std::get_if<Flag<Record>>(&key.field)) {
            if (flag->form == FlagForm::OneWhenSet && !(record.*flag->member)) continue;
        }
        const std::string value = std::visit(
            Overloaded{
                [&](std::string Record::*m) { return EncodeLineBreaks(record.*m); },
                [&](int Record::*m) { return IntText(record.*m); },
                [&](std::int64_t Record::*m) { return IntText(record.*m); },
                [&](const Flag<Record>& f) {
                    return std::string(!(record.*f.member) ? "0" : f.form == FlagForm::MinusOneZero ? "-1" : "1");
                },
                specials,
            },
            key.field);
        lines.push_back(std::string(key.name) + "=" + value);
    }
}

// Reads one record's keys by the reading rules; specials takes the album block's own.
template <class Record, class KeyTable, class Specials>
void ReadKeys(const IniFile& ini, std::string_view block, Record& record, const KeyTable& keys, Specials specials) {
    for (const auto& key : keys) {
        const Fallback& fallback = key.fallback;
        std::visit(
            Overloaded{
                [&](std::string Record::*m) {
                    record.*m = DecodeLineBreaks(ini.ReadString(block, key.name, fallback.text));
                },
                [&](int Record::*m) {
                    record.*m = ini.ReadInteger(block, key.name, static_cast<int>(fallback.number));
                },
                [&](std::int64_t Record::*m) { record.*m = ReadInt64(ini, block, key.name, fallback.number); },
                [&](const Flag<Record>& f) { record.*f.member = ini.ReadBool(block, key.name, fallback.number != 0); },
                [&](auto special) { specials(special, key); },
            },
            key.field);
    }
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
    lines.push_back("[" + std::string(kAlbumBlock) + "]");
    WriteKeys(lines, album, kAlbumKeys,
              Overloaded{
                  [&](PasswordField) { return StoredSecretForm(album.ftpPassword, album.unopenedFtpPassword); },
                  [&](SectionCountField) { return IntText(static_cast<std::int64_t>(album.sections.size())); },
              });
    if (album.connection != ConnectionKind::Ftp)
        lines.push_back(std::string(kConnectionKey) + "=" + std::string(ConnectionWord(album.connection)));
    if (album.pageStyle == PageStyle::Modern)
        lines.push_back(std::string(kPageStyleKey) + "=" + std::string(kModernPageStyle));
    if (album.ftpPort > 0) lines.push_back(std::string(kPortKey) + "=" + std::to_string(album.ftpPort));
    lines.emplace_back();
    int k = 1;
    for (const Section& s : album.sections) {
        lines.push_back("[" + SectionBlockName(k++) + "]");
        WriteKeys(lines, s, kSectionKeys, [](auto) { return std::string(); });
        for (std::size_t n = 0; n < s.pictures.size(); ++n) {
            const std::string number = IntText(static_cast<std::int64_t>(n + 1));
            lines.push_back(std::string(kPictureKeyPrefix) + number + "=" + EncodeLineBreaks(s.pictures[n]));
            if (const std::string& caption = PictureCaption(s.pictureCaptions, n); !caption.empty())
                lines.push_back(std::string(kPictureCaptionKeyPrefix) + number + "=" + EncodeLineBreaks(caption));
        }
        for (std::size_t n = 0; n < s.metaTags.size(); ++n)
            lines.push_back(std::string(kMetaTagKeyPrefix) + IntText(static_cast<std::int64_t>(n)) + "=" +
                            EncodeLineBreaks(s.metaTags[n]));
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
    int sectionCount = 0;
    ReadKeys(ini, kAlbumBlock, a, kAlbumKeys,
             Overloaded{
                 [&](PasswordField, const AlbumKey& key) {
                     const std::string stored = ini.ReadString(kAlbumBlock, key.name, key.fallback.text);
                     if (auto password = TryUnprotectSecret(stored))
                         a.ftpPassword = std::move(*password);
                     else
                         a.unopenedFtpPassword = stored;
                 },
                 [&](SectionCountField, const AlbumKey& key) {
                     sectionCount = ini.ReadInteger(kAlbumBlock, key.name, static_cast<int>(key.fallback.number));
                 },
             });
    const int sample = ini.ReadInteger(kAlbumBlock, kSampleKey, 0);
    if (const std::string word = ini.ReadString(kAlbumBlock, kConnectionKey, ""); !word.empty()) {
        // A word of no kind (a hand edit, a later version) must not send the password in
        // clear: it reads as FTP with TLS, which fails rather than fall back.
        a.connection = ConnectionFromWord(word).value_or(ConnectionKind::FtpTls);
    }
    // Any other word (a later version's set) reads as the pages every version can make.
    a.pageStyle =
        ini.ReadString(kAlbumBlock, kPageStyleKey, "") == kModernPageStyle ? PageStyle::Modern : PageStyle::Classic;
    // A port out of range reads as none: the connection's usual port.
    if (const int port = ini.ReadInteger(kAlbumBlock, kPortKey, 0); port > 0 && port <= 65535) a.ftpPort = port;

    if (sectionCount > kSpareSectionBlocks) {
        const int held = SectionBlocksHeld(ini, sectionCount);
        const int read = std::min(sectionCount, held + kSpareSectionBlocks);
        if (read < sectionCount) {
            result.warnings.push_back("The album file claims " + IntText(sectionCount) + " sections but holds " +
                                      IntText(held) + "; " + IntText(read) + " were read.");
            sectionCount = read;
        }
    }

    const std::filesystem::path appDir = sample == 1 ? AppDir() : std::filesystem::path();
    for (int k = 1; k <= sectionCount; ++k) {
        const std::string b = SectionBlockName(k);
        Section s;
        ReadKeys(ini, b, s, kSectionKeys, [](auto, const SectionKey&) {});
        s.thumbnailsStale = true;
        s.lastTab = 0;
        if (sample == 1) s.itemForIndex = ApplySampleRule(s.itemForIndex, appDir);
        for (int n = 1;; ++n) {
            std::string p = DecodeLineBreaks(ini.ReadString(b, std::string(kPictureKeyPrefix) + IntText(n), ""));
            if (sample == 1) p = ApplySampleRule(p, appDir);
            if (p.empty()) break;
            if (!FileExists(p)) result.missingPictures.push_back(p);
            s.pictures.push_back(std::move(p));
            s.pictureCaptions.push_back(
                DecodeLineBreaks(ini.ReadString(b, std::string(kPictureCaptionKeyPrefix) + IntText(n), "")));
        }
        while (!s.pictureCaptions.empty() && s.pictureCaptions.back().empty()) s.pictureCaptions.pop_back();
        for (int n = 0;; ++n) {
            std::string tag = DecodeLineBreaks(ini.ReadString(b, std::string(kMetaTagKeyPrefix) + IntText(n), ""));
            if (tag.empty()) break;
            s.metaTags.push_back(std::move(tag));
        }
        a.sections.push_back(std::move(s));
    }
    // As a section's values are when it is shown: the index builds use it as it stands.
    a.thumbnailSize = kIndexThumbnailSizeRange.Clamp(a.thumbnailSize);
    a.currentSection = a.sections.empty() ? -1 : 0;
    a.filePath = path;
    a.modified = false;
    return result;
}

std::string AlbumFileProblem(const std::filesystem::path& path) {
    const OpenedFile opened = OpenRegularFile(path);
    if (!opened.fd) return "The album " + path.string() + " cannot be opened: " + opened.problem + ".";
    const auto bytes = ReadFileBytes(path);
    if (!bytes) return "The album " + path.string() + " cannot be read.";
    if (!IniFile::Parse(DecodeFileText(*bytes)).HasBlock(kAlbumBlock))
        return path.string() + " is not an album file: it holds no [Album] block.";
    return {};
}

std::string NotAnAlbumFileNameMessage(const std::filesystem::path& path) {
    return path.filename().string() + " was not opened: the names of album files end in \".pma\", in small letters.";
}

LoadedAlbum LoadAlbum(const std::filesystem::path& path) {
    // Checked before the read: the file is held whole, and decoded and parsed into
    // copies of it, several times its size in memory.
    if (const auto size = FileSize(path); size && *size > kMaxAlbumFileBytes)
        throw Error("The album file \"" + path.string() + "\" is larger than " +
                    IntText(static_cast<int>(kMaxAlbumFileBytes >> 20)) + " MB, which no album is; it was not read.");
    auto bytes = ReadFileBytes(path);
    return ParseAlbum(bytes ? DecodeFileText(*bytes) : std::string(), path);
}

}  // namespace pm
