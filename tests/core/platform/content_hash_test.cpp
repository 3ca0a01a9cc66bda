// Content hashes: BLAKE2b with 256 bits, of bytes and of files read in pieces.
#include "platform/content_hash.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace pm {
namespace {

TEST(ContentHash, KnownValues) {
    // BLAKE2b-256 test vectors.
    EXPECT_EQ(ContentHash(""), "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8");
    EXPECT_EQ(ContentHash("abc"), "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319");
}

TEST(FileContentHash, IsTheHashOfTheWholeFile) {
    test::TempFolder dir;
    std::string bytes;
    // Larger than the reading piece, with a byte that ends a C string in it.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, bytes.size()}) {
        SCOPED_TRACE(size);
        test::WriteText(dir / "f", bytes.substr(0, size));
        EXPECT_EQ(FileContentHash(dir / "f"), ContentHash(bytes.substr(0, size)));
    }
    test::WriteText(dir / "g", bytes.substr(0, 65535) + "!");
    EXPECT_NE(FileContentHash(dir / "g"), FileContentHash(dir / "f"));
    EXPECT_EQ(FileContentHash(dir / "missing"), std::nullopt);
    EXPECT_EQ(FileContentHash(dir.path()), std::nullopt) << "a folder is no file";
}

}  // namespace
}  // namespace pm
