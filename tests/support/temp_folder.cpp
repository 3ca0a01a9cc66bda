/*
 * Creates a uniquely named scratch folder, deletes it with its contents on destruction, and offers
 * whole-file text helpers that work byte for byte.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

namespace pm::test {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp replaces the six X characters in place, so pattern holds the real name afterwards.
    std::string pattern = (fs::temp_directory_path() / "pelmora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // Without the owner's rights on the folder its entries could not be removed. Errors go into
    // ec, as a destructor must not throw.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

void WriteText(const fs::path& path, std::string_view text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // EXPECT_TRUE marks the test as failed but does not stop it; the caller then gets an empty
    // string.
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace pm::test
