// The hashes worked out ahead for an upload of changed files are the hashes of the files
// asked about, in whatever order they are asked for.
#include <gtest/gtest.h>

#include <vector>

#include "platform/content_hash.h"
#include "support/temp_folder.h"
#include "transfer/hashes_ahead.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

TEST(HashesAhead, EachFileGivesItsOwnHashAskedInAnyOrder) {
    test::TempFolder dir;
    std::vector<fs::path> files;
    for (int i = 0; i < 40; ++i) {
        files.push_back(dir / ("p" + std::to_string(i) + ".jpg"));
        test::WriteText(files.back(),
                        std::string(static_cast<std::size_t>(1000 + i * 37), static_cast<char>('a' + i % 26)));
    }
    files.push_back(dir / "gone.jpg");  // cannot be read
    test::WriteText(dir / "other.jpg", "not among them");
    for (const unsigned threads : {1u, 3u, 8u}) {
        SCOPED_TRACE(threads);
        HashesAhead ahead(files, threads);
        // Asked back to front, so that most are asked for before a thread reached them.
        for (std::size_t i = files.size(); i-- > 0;) EXPECT_EQ(ahead.Hash(files[i]), FileContentHash(files[i]));
        EXPECT_FALSE(ahead.Hash(dir / "gone.jpg").has_value());
        EXPECT_EQ(ahead.Hash(dir / "other.jpg"), FileContentHash(dir / "other.jpg"));
    }
}

TEST(HashesAhead, EndsWithoutBeingAskedForEveryFile) {
    test::TempFolder dir;
    std::vector<fs::path> files;
    for (int i = 0; i < 200; ++i) {
        files.push_back(dir / ("p" + std::to_string(i) + ".jpg"));
        test::WriteText(files.back(), std::string(100'000, 'x'));
    }
    HashesAhead ahead(files, 4);
    EXPECT_EQ(ahead.Hash(files[1]), FileContentHash(files[1]));
}  // the hashing still to do is left

}  // namespace
}  // namespace pm
