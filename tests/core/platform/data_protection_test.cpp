#include "platform/data_protection.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace pm {
namespace {

class DataProtection : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1); }
    test::TempFolder config_;
};

TEST_F(DataProtection, RoundTripsWithoutTheClearText) {
    std::string stored = ProtectSecret("s3cret pass");
    EXPECT_TRUE(stored.starts_with(kProtectedPrefix));
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    EXPECT_NE(ProtectSecret("s3cret pass"), stored) << "a fresh nonce every time";
    EXPECT_EQ(UnprotectSecret(stored), "s3cret pass");
    struct stat st {};
    ASSERT_EQ(::stat(SecretKeyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ProtectSecret(""), "");
}

TEST_F(DataProtection, ClearTextOfOlderFilesIsKept) { EXPECT_EQ(UnprotectSecret("oldpassword"), "oldpassword"); }

TEST_F(DataProtection, AnUnopenableValueReadsAsEmpty) {
    std::string stored = ProtectSecret("secret");
    std::string damaged = stored;
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectSecret(damaged), "");
    EXPECT_EQ(UnprotectSecret("pmenc1:not base64!"), "");
    EXPECT_EQ(UnprotectSecret("pmenc1:"), "");
    // Another user, or a lost key.
    test::TempFolder other;
    setenv("XDG_CONFIG_HOME", other.path().c_str(), 1);
    EXPECT_EQ(UnprotectSecret(stored), "");
}

}  // namespace
}  // namespace pm
