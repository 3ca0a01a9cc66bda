/*
 * Holds the program's commands as data: each entry joins a name, the placeholder texts of its
 * arguments and options, its help and the function that runs it. main looks up the first word
 * after the global options here, then either shows the entry's help or hands the entry and the
 * remaining words to Arguments::Parse and calls the entry's function with the result. A new
 * command therefore needs an entry here and a declaration in cli/commands.h. The handlers ask for
 * options by their literal spelling, so an option renamed here has to be renamed there too:
 * RunFtpTestCommand, for one, reads "--remote-dir".
 */
#include "cli/command_table.h"

#include "cli/commands.h"

namespace pm::cli {

// The table is built on the first call and lives until the program ends. The placeholders give the
// word counts: "SRC WIDTH DEST" makes three arguments for "thumbnail", while "themes" names none
// and so has zero. The last value of a choice tells whether one of its names is required. It is
// true for "preview", whose handler takes the absence of "--section" and "--index" to mean
// "--album", and false for "upload", where giving none of the three means the whole album.
const std::vector<Command>& Commands() {
    // Fields left out keep the defaults of Command, among them "when it failed" as the failure
    // text. run defaults to a null pointer, which main would call without a check, so each entry
    // has to set it. The designators have to follow the order of declaration in Command. Options
    // are filled by position, as name, values, help, repeatable and alias: a flag such as
    // "--no-index" needs its empty second string, or its help would become its values, and the
    // closing true marks the "--section" of "new" as repeatable.
    static const std::vector<Command> kCommands = {
        {.name = "new",
         .arguments = "ALBUM.pma",
         .summary = "make an album, a section per folder of *.jpg files",
         .description = "Makes an album with one section for each --section, holding the *.jpg files of its folder "
                        "and of the folders below, in name order; saves it to ALBUM.pma and prints its path. "
                        "Each picture takes its caption from the photo's own metadata (IPTC, XMP or Exif). "
                        "Without --theme, the album and its sections get the first installed theme. A picture "
                        "whose name is not UTF-8 text is left out with a warning naming it, for you to rename.",
         .options = {{"--title", "TEXT", "the album's title"},
                     {"--theme", "NAME", "the theme of the album and its sections"},
                     {"--page-style", "STYLE", "classic (the default) or modern: pages that fit phones"},
                     {"--section", "NAME FOLDER", "a section called NAME with the pictures of FOLDER", true},
                     {"--sort", "ORDER", "date: oldest first by date taken, the undated last"}},
         .run = RunNewCommand},
        {.name = "info",
         .arguments = "ALBUM.pma",
         .summary = "title, file, size and the sections of an album",
         .description = "Prints the album's title, file and size, and for each section its name, picture count, "
                        "size and dates; then each section's pictures, with the caption and the date taken of "
                        "each that has them.",
         .run = RunInfoCommand},
        {.name = "check",
         .arguments = "ALBUM.pma",
         .summary = "the album checklist; fails until all is done",
         .description = "Prints the album checklist, one item a line, \"[x]\" for an item that is done and \"[ ]\" "
                        "for one that is not, then each picture that is no readable JPEG file. Succeeds only "
                        "when every item is done and every picture can be used, so that "
                        "\"pelmora-cli check A.pma && pelmora-cli upload A.pma\" uploads only an album that is ready.",
         .failure = "when anything is not ready (or it failed)",
         .run = RunCheckCommand},
        {.name = "resave",
         .arguments = "ALBUM.pma OUT.pma",
         .summary = "load an album and save it under another name",
         .description = "Loads ALBUM.pma and saves it as OUT.pma; prints the path of the new file.",
         .run = RunResaveCommand},
        {.name = "build",
         .arguments = "ALBUM.pma DIR",
         .summary = "the site (or some sections) in a local folder",
         .description =
             "Builds the album's web site, or some of its sections, in the folder DIR, with an "
             "autorun.inf for a CD, and prints the path of its index page. The pictures are copied byte for byte, "
             "except that, while the preference \"Remove location from published photos\" is on (as it "
             "is at first), a photo's GPS position and the places it names are left out of the copy.",
         .options = {{"--sections", "NAME,NAME", "only the sections named, separated by commas"},
                     {"--no-index", "", "leave out the album index page"},
                     {"--save", "", "keep the build time of each section in the album file"},
                     {"--keep-location", "", "this run only: the photos keep their location"}},
         .run = RunBuildCommand},
        {.name = "preview",
         .arguments = "ALBUM.pma",
         .summary = "build into the preview folder, print the page",
         .description = "Builds one section, the album index page or the whole album into the application "
                        "folder's \"preview\" folder and prints the path of the page.",
         .options = {{"--section", "NAME", "the pages of the section called NAME"},
                     {"--index", "", "the album index page"},
                     {"--album", "", "every section and the album index page"},
                     {"--open", "", "open the page in the web browser as well"},
                     {"--keep-location", "", "this run only: the photos keep their location"}},
         .choice = {{"--section", "--index", "--album"}, true},
         .run = RunPreviewCommand},
        {.name = "upload",
         .arguments = "ALBUM.pma",
         .summary = "send the album (or a part) to its FTP server",
         .description =
             "Sends the whole album (every section, then the album index page), or the part the option "
             "names, to the album's server by its connection (FTP, FTP with TLS, SFTP or WebDAV over HTTPS) "
             "and prints the web address of what was sent. The port is the album's when it names one, else "
             "the album builder's FTP port for FTP and FTP with TLS, 22 for SFTP and 443 for WebDAV; passive "
             "mode and the number of simultaneous transfers come from the preferences. With --changed, or "
             "when the "
             "album's \"Send only changed files\" is on, each remote folder is listed first and a file "
             "goes only when it differs from what was last sent there from this account, or the server "
             "lacks it or holds it at another size. Pictures sent as they are go without their location, as in a "
             "build.",
         .options = {{"--section", "NAME", "only the section called NAME: thumbnails, pages and pictures"},
                     {"--index", "", "only the album index page"},
                     {"--pages", "NAME", "only the pages of the section called NAME"},
                     {"--save", "", "store the time each section was uploaded in the album file"},
                     {"--changed", "", "send only what changed since the last upload from here"},
                     {"--keep-location", "", "this run only: the photos keep their location"},
                     {"--create-root", "", "make the album root on the server when it is missing"},
                     {"--prune", "", "remove files sent before that the album no longer has"}},
         .choice = {{"--section", "--index", "--pages"}, false},
         .run = RunUploadCommand},
        {.name = "ftp-test",
         .arguments = "ALBUM.pma",
         .summary = "try the album's FTP settings and print the log",
         .description = "Logs in with the album's FTP settings, changes into the album root, lists it, sends a small "
                        "test file there and deletes it again, as an upload would, printing the log as it goes.",
         .options = {{"--remote-dir", "DIR", "try the folder DIR of the server instead of the album root"}},
         .failure = "when the test failed",
         .run = RunFtpTestCommand},
        {.name = "themes",
         .summary = "the installed themes: index, name, folder",
         .description = "Prints the installed themes, one a line: the index that the theme editor takes, the name "
                        "and the folder, separated by tabs.",
         .run = RunThemesCommand},
        {.name = "thumbnail",
         .arguments = "SRC WIDTH DEST",
         .summary = "one thumbnail; prints its size",
         .description = "Makes a thumbnail of the picture SRC, WIDTH pixels wide, as a build makes it, writes it to "
                        "DEST and prints its size.",
         .run = RunThumbnailCommand},
    };
    return kCommands;
}

// Names are compared whole and with their case, so neither "Build" nor "bui" finds "build". The
// search stops at the first match, so two entries must not share a name. "help" cannot serve as a
// name either, because main takes that word for itself before it searches.
const Command* FindCommand(const std::string& name) {
    for (const auto& command : Commands()) {
        // This is the address of the table's own entry, which main still uses in its exception
        // handlers. The loop variable has to stay a reference: with a copy, the pointer would
        // dangle on return.
        if (command.name == name) return &command;
    }
    // main answers this with its "unknown command" message and exit status 2.
    return nullptr;
}

}  // namespace pm::cli
