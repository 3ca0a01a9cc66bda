// Reading WebDAV servers' PROPFIND answers into the entries of a folder, and those entries as
// the listing lines the upload reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "transfer/dav_multistatus.h"
#include "transfer/ftp_listing.h"

namespace pm {
namespace {

// No real size is negative, so an entry without a size stays different from an empty file with
// size 0.
constexpr long long kNone = -1;

// A listing entry reduced to what these tests check, in a form that GoogleTest can compare and
// print.
struct Entry {
    std::string name;
    bool isFolder;
    long long size;  // kNone: no size

    // Compares all three fields, so two vectors of entries are equal only with the same entries in
    // the same order.
    friend bool operator==(const Entry&, const Entry&) = default;
    // GoogleTest finds this function through the argument's type and uses it to show entries when
    // a comparison fails.
    friend void PrintTo(const Entry& e, std::ostream* out) {
        *out << "{" << e.name << ", " << (e.isFolder ? "folder" : "file") << ", " << e.size << "}";
    }
};

// Runs both steps as one: ReadMultistatus parses the document, then FolderEntries picks what lies
// directly in the folder. A missing size becomes kNone.
std::vector<Entry> Entries(std::string_view body, std::string_view folder) {
    std::vector<Entry> entries;
    for (const FtpListingEntry& e : FolderEntries(ReadMultistatus(body), folder))
        entries.push_back({e.name, e.isFolder, e.size ? static_cast<long long>(*e.size) : kNone});
    return entries;
}

// One response of a multistatus document: href, then the propstat groups as they are.
std::string Response(const std::string& href, const std::string& propstats, const std::string& d = "D") {
    return "<" + d + ":response><" + d + ":href>" + href + "</" + d + ":href>" + propstats + "</" + d + ":response>";
}
// The prefix d is used only for the elements made here. The text in props brings its own prefixes,
// which have to match one declared around it.
std::string Propstat(const std::string& props, const std::string& status = "HTTP/1.1 200 OK",
                     const std::string& d = "D") {
    return "<" + d + ":propstat><" + d + ":prop>" + props + "</" + d + ":prop><" + d + ":status>" + status + "</" + d +
           ":status></" + d + ":propstat>";
}
// Declares the one prefix d for the whole document. kFolder and File write D, so they fit only
// documents made with the default.
std::string Multistatus(const std::string& responses, const std::string& d = "D") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<" + d + ":multistatus xmlns:" + d + "=\"DAV:\">" + responses +
           "</" + d + ":multistatus>";
}
// A collection element within resourcetype marks a folder; the empty resourcetype that File writes
// marks a plain file.
const std::string kFolder = "<D:resourcetype><D:collection/></D:resourcetype>";
std::string File(int size) {
    return "<D:resourcetype/><D:getcontentlength>" + std::to_string(size) + "</D:getcontentlength>";
}

TEST(ReadMultistatus, TheEntriesOfAFolderAsServersWriteThem) {
    // Properties count only from groups with a success status: a.jpg has its length 7 in a 403
    // group, so it is listed without a size, while gone.jpg failed as a whole and is left out.
    // Elements are told by namespace, not by prefix, so a collection of urn:other makes no folder.
    const struct {
        const char* what;
        std::string body;
        // Works with or without its last slash. It must match whole parts of the path:
        // /tripper/y.jpg begins with /trip but does not lie in it.
        std::string folder;
        // In the order of the responses, without the folder's own. Names are decoded once, so
        // 50%25%20off%3F.jpg gives "50% off?.jpg". /a%2Fb.jpg is left out, since decoding would
        // put a slash into its name.
        std::vector<Entry> entries;
    } cases[] = {
        {"Apache: the folder's own entry first, escaped names, properties under another prefix",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<D:multistatus xmlns:D=\"DAV:\">\n"
         "<D:response xmlns:lp1=\"DAV:\" xmlns:lp2=\"http://apache.org/dav/props/\">\n"
         "<D:href>/albums/trip/</D:href>\n<D:propstat>\n<D:prop>\n"
         "<lp1:resourcetype><D:collection/></lp1:resourcetype>\n</D:prop>\n"
         "<D:status>HTTP/1.1 200 OK</D:status>\n</D:propstat>\n</D:response>\n"
         "<D:response xmlns:lp1=\"DAV:\">\n<D:href>/albums/trip/Summer%20Hills/</D:href>\n<D:propstat>\n<D:prop>\n"
         "<lp1:resourcetype><D:collection/></lp1:resourcetype>\n</D:prop>\n"
         "<D:status>HTTP/1.1 200 OK</D:status>\n</D:propstat>\n</D:response>\n"
         "<D:response xmlns:lp1=\"DAV:\">\n<D:href>/albums/trip/f%c3%a9te.jpg</D:href>\n<D:propstat>\n<D:prop>\n"
         "<lp1:resourcetype/>\n<lp1:getcontentlength>2272</lp1:getcontentlength>\n</D:prop>\n"
         "<D:status>HTTP/1.1 200 OK</D:status>\n</D:propstat>\n</D:response>\n</D:multistatus>\n",
         "/albums/trip/",
         {{"Summer Hills", true, kNone}, {"f\xc3\xa9te.jpg", false, 2272}}},
        {"the default namespace, absolute addresses, the folder named without its slash",
         "<multistatus xmlns=\"DAV:\">"
         "<response><href>https://dav.example.com:8443/albums/trip</href><propstat><prop>"
         "<resourcetype><collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat></response>"
         "<response><href>https://dav.example.com:8443/albums/trip/index.html</href><propstat><prop>"
         "<resourcetype/><getcontentlength>10</getcontentlength></prop><status>HTTP/1.1 200 OK</status>"
         "</propstat></response></multistatus>",
         "/albums/trip/",
         {{"index.html", false, 10}}},
        {"lower-case prefix; a folder's length in a 404 group; elements of other namespaces",
         Multistatus(
             Response("/trip/", Propstat("<d:resourcetype><d:collection/></d:resourcetype>", "HTTP/1.1 200 OK", "d"),
                      "d") +
                 Response("/trip/Beach/",
                          Propstat("<d:resourcetype><d:collection/></d:resourcetype>", "HTTP/1.1 200 OK", "d") +
                              Propstat("<d:getcontentlength/>", "HTTP/1.1 404 Not Found", "d"),
                          "d") +
                 Response("/trip/p0.jpg",
                          Propstat("<d:resourcetype><x:collection xmlns:x=\"urn:other\"/></d:resourcetype>"
                                   "<d:getcontentlength>5</d:getcontentlength>"
                                   "<x:getcontentlength xmlns:x=\"urn:other\">99</x:getcontentlength>",
                                   "HTTP/1.1 200 OK", "d"),
                          "d"),
             "d"),
         "/trip",
         {{"Beach", true, kNone}, {"p0.jpg", false, 5}}},
        {"only groups that succeeded count; a response that failed is left out",
         Multistatus(
             Response("/trip/", Propstat(kFolder)) +
             Response("/trip/a.jpg", Propstat(File(7), "HTTP/1.1 403 Forbidden") + Propstat("<D:resourcetype/>")) +
             "<D:response><D:href>/trip/gone.jpg</D:href><D:status>HTTP/1.1 404 Not Found</D:status>"
             "</D:response>"),
         "/trip/",
         {{"a.jpg", false, kNone}}},
        {"names unescaped in the document, blanks around texts, entries deeper down or elsewhere left out",
         Multistatus(Response("\n  /trip/  \n", Propstat(kFolder)) + Response("/trip/Été 2026 #1/", Propstat(kFolder)) +
                     Response("/trip/two  blanks.jpg", Propstat("<D:getcontentlength> 12 </D:getcontentlength>")) +
                     Response("/trip/Beach/p0.jpg", Propstat(File(1))) + Response("/other/x.jpg", Propstat(File(1))) +
                     Response("/tripper/y.jpg", Propstat(File(1)))),
         "/trip/",
         {{"Été 2026 #1", true, kNone}, {"two  blanks.jpg", false, 12}}},
        {"the server's root; a relative address; an escaped slash is no entry of the folder",
         Multistatus(Response("/", Propstat(kFolder)) + Response("Beach/", Propstat(kFolder)) +
                     Response("/a%2Fb.jpg", Propstat(File(3))) + Response("/50%25%20off%3F.jpg", Propstat(File(4)))),
         "/",
         {{"Beach", true, kNone}, {"50% off?.jpg", false, 4}}},
        {"a length that is no number",
         Multistatus(Response("/t/x.jpg", Propstat("<D:getcontentlength>1,5</D:getcontentlength>"))),
         "/t",
         {{"x.jpg", false, kNone}}},
        {"an empty folder", Multistatus(Response("/t/", Propstat(kFolder))), "/t/", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Entries(c.body, c.folder), c.entries) << c.body;
    }
}

TEST(ReadMultistatus, TheFolderItselfIsFoundWithOrWithoutItsSlash) {
    // The server's address is escaped and has no last slash, while the folder is asked for
    // unescaped and in both forms, so the two have to be brought to one form before they are
    // compared.
    const auto resources = ReadMultistatus(Multistatus(Response("/a%20b", Propstat(kFolder))));
    for (const char* folder : {"/a b/", "/a b"}) {
        const auto self = FolderItself(resources, folder);
        ASSERT_TRUE(self) << folder;
        EXPECT_TRUE(self->isFolder);
    }
    // Neither the beginning of the address nor a path below it counts as the folder.
    EXPECT_FALSE(FolderItself(resources, "/a"));
    EXPECT_FALSE(FolderItself(resources, "/a b/c"));
}

TEST(ReadMultistatus, WhatIsNoMultistatusDocumentIsRefusedSayingWhy) {
    const struct {
        // The third body has the right element name in the wrong namespace. The cut at 80
        // characters falls within the first response tag. The body with entities is well-formed,
        // so it must be refused for its document type. In the last two, %zz has no hex digits and
        // %2 has one too few.
        std::string body;
        // Only this part of the message is looked for, so the wording around it can change.
        std::string why;
    } cases[] = {
        {"", "not well-formed"},
        {"<html><body>Sign in</body></html>", "not a multistatus document"},
        {"<D:multistatus xmlns:D=\"urn:not-dav\"/>", "not a multistatus document"},
        {Multistatus(Response("/a", Propstat(kFolder))).substr(0, 80), "not well-formed"},
        {"<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
         "<D:multistatus xmlns:D=\"DAV:\"><D:response><D:href>&b;</D:href></D:response></D:multistatus>",
         "declares a document type"},
        {Multistatus(Response("/a%zz", Propstat(kFolder))), "the address \"/a%zz\" is not valid"},
        {Multistatus(Response("/a%2", Propstat(kFolder))), "is not valid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        try {
            ReadMultistatus(c.body);
            // Notes the failure and goes on. FAIL would return from the test and leave the later
            // cases untried.
            ADD_FAILURE() << "read as a multistatus document";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
        }
    }
}

TEST(PercentDecoded, EscapesAndWhatIsNoEscape) {
    // Hex digits are read in either case, and a plus stays a plus instead of becoming a blank.
    EXPECT_EQ(PercentDecoded("/a%20b/%C3%A9%c3%a9+x"), "/a b/\xc3\xa9\xc3\xa9+x");
    EXPECT_EQ(PercentDecoded("plain"), "plain");
    // A % without two hex digits after it makes the whole text invalid; it is not kept as a plain
    // character.
    EXPECT_EQ(PercentDecoded("%"), std::nullopt);
    EXPECT_EQ(PercentDecoded("%4"), std::nullopt);
    EXPECT_EQ(PercentDecoded("%g0"), std::nullopt);
}

TEST(UnixListingLine, ReadsBackAsTheEntryItWasMadeOf) {
    // These names would mislead a reader that splits the line at blanks: doubled blanks, the arrow
    // that marks a link's target in Unix listings, and a name that looks like the date column
    // before it.
    const FtpListingEntry entries[] = {
        {"Summer Hills", true, std::nullopt},
        {"f\xc3\xa9te.jpg", false, 2272},
        {"two  blanks.html", false, 0},
        {"a -> b.jpg", false, 5},
        {"unknown size.jpg", false, std::nullopt},
        {"Jan 1 00:00", false, 1},
    };
    for (const FtpListingEntry& entry : entries) {
        const std::string line = UnixListingLine(entry);
        SCOPED_TRACE(line);
        const auto read = ParseListingLine(line);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->name, entry.name);
        EXPECT_EQ(read->isFolder, entry.isFolder);
        // An unknown size has to come back as none, not as 0: "unknown size.jpg" has none, while
        // "two  blanks.html" really has 0 bytes.
        EXPECT_EQ(read->size, entry.size);
    }
}

}  // namespace
}  // namespace pm
