// A section's name must be one folder name before anything is built from it.
#include <gtest/gtest.h>

#include "platform/error.h"
#include "site/section_folder_name.h"

namespace pm {
namespace {

TEST(BuildSectionName, OrdinaryNamesPass) {
    for (const char* name : {"Holiday", "Summer Holiday", "2024", "caf\xC3\xA9", "a.b", "..."}) {
        EXPECT_TRUE(IsSingleFolderName(name)) << name;
        EXPECT_NO_THROW(CheckSectionFolderName(name)) << name;
    }
}

TEST(BuildSectionName, NamesThatAreNotOneFolderFail) {
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "c:", "a*", "a?", "a\"b", "<a>", "a|b", "tab\there"}) {
        EXPECT_FALSE(IsSingleFolderName(name)) << name;
    }
}

TEST(BuildSectionName, TheErrorNamesTheSection) {
    try {
        CheckSectionFolderName("../up");
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("\"../up\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace pm
