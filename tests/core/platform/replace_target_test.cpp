// What a save may replace: a regular file (itself or at the end of its links), or nothing.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "platform/error.h"
#include "platform/file_io.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace pm {
namespace {
namespace fs = std::filesystem;

// Leaves a socket's name at the path: bind creates it in the file system, and closing the
// descriptor does not remove it. The function returns void because the ASSERT macros return from
// it on failure.
void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, since strcpy also writes the terminating null into the fixed array.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(fd);
}

// Looks at the name itself without following a link, so a link counts as a symlink whatever it
// leads to.
fs::file_type TypeOf(const fs::path& path) { return fs::symlink_status(path).type(); }

TEST(ReplaceTarget, WhatIsNoRegularFileIsRefusedAndStaysAsItWas) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dest, const fs::path& dir)> make;
        fs::file_type expected;  // what the name still is afterwards
    } cases[] = {
        {"a named pipe", [](const fs::path& dest, const fs::path&) { test::MakeNamedPipe(dest); }, fs::file_type::fifo},
        {"a socket", [](const fs::path& dest, const fs::path&) { MakeSocket(dest); }, fs::file_type::socket},
        {"a link to a named pipe",
         [](const fs::path& dest, const fs::path& dir) {
             // The link's target is relative, so it is resolved from the folder of dest, which is
             // where the pipe is made.
             test::MakeNamedPipe(dir / "pipe");
             fs::create_symlink("pipe", dest);
         },
         fs::file_type::symlink},
    };
    // The two real writers and the check on its own must all refuse with the same message.
    const std::function<void(const fs::path&)> writers[] = {
        [](const fs::path& dest) { WriteFileAtomic(dest, "new"); },
        [](const fs::path& dest) {
            test::WriteText(dest.parent_path() / "source", "copied");
            CopyFileReplacing(dest.parent_path() / "source", dest);
        },
        [](const fs::path& dest) { CheckReplaceable(dest); },
    };
    for (const Case& c : cases) {
        for (std::size_t w = 0; w < std::size(writers); ++w) {
            SCOPED_TRACE(std::string(c.what) + ", writer " + std::to_string(w));
            // A new folder for each pair of case and writer, so nothing one writer left behind can
            // affect the next.
            test::TempFolder dir;
            const fs::path dest = dir / "out.jpg";
            c.make(dest, dir.path());
            try {
                writers[w](dest);
                // Not fatal, so the checks on the file types below still run after a writer that
                // wrongly succeeded.
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "Cannot write the file \"" + dest.string() + "\": it is not a file.");
            }
            EXPECT_EQ(TypeOf(dest), c.expected);
            // The check above catches a writer that replaced the link; this one catches a writer
            // that followed it and replaced the pipe.
            if (c.expected == fs::file_type::symlink) {
                EXPECT_EQ(TypeOf(dir / "pipe"), fs::file_type::fifo);
            }
        }
    }
}

TEST(ReplaceTarget, AFileALinkToOneAndNothingAreReplaceable) {
    test::TempFolder dir;
    test::WriteText(dir / "file", "old");
    fs::create_symlink("file", dir / "link");
    for (const char* name : {"file", "link", "missing"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(CheckReplaceable(dir / name));
        // The name doubles as the content, so reading it back proves this very write rather than
        // "old" or the previous round's text.
        WriteFileAtomic(dir / name, name);
        EXPECT_EQ(test::ReadText(dir / name), name);
    }
    // The write through the link changed the file behind it; a plain rename onto the name would
    // have turned the link into a regular file.
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

}  // namespace
}  // namespace pm
