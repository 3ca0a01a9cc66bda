/*
 * Exercises the sealing and opening of secrets with a key kept below XDG_CONFIG_HOME. The fixture
 * points that variable at a new temporary folder before each test, so a test makes its own key and
 * leaves the user's configuration alone. The folder is looked up at each call, so a test that
 * changes the variable midway simulates another user or a lost key.
 */
#include "platform/data_protection.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include "platform/error.h"

#include "support/temp_folder.h"

namespace pm {
namespace {

class DataProtection : public ::testing::Test {
protected:
    // The last argument 1 replaces a value already set, which matters because some tests leave the
    // variable pointing at another folder.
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
    // The mask drops the file type bits; the owner may read and write, the group and others
    // nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(ProtectSecret(""), "");
}

TEST_F(DataProtection, ClearTextOfOlderFilesIsKept) { EXPECT_EQ(UnprotectSecret("oldpassword"), "oldpassword"); }

TEST_F(DataProtection, AnUnopenableValueReadsAsEmpty) {
    std::string stored = ProtectSecret("secret");
    std::string damaged = stored;
    // Picks between two letters so that the character surely changes: an A becomes B, anything
    // else becomes A.
    damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
    EXPECT_EQ(UnprotectSecret(damaged), "");
    EXPECT_EQ(UnprotectSecret("pmenc1:not base64!"), "");
    EXPECT_EQ(UnprotectSecret("pmenc1:"), "");
    // Another user, or a lost key.
    test::TempFolder other;
    setenv("XDG_CONFIG_HOME", other.path().c_str(), 1);
    EXPECT_EQ(UnprotectSecret(stored), "");
}

TEST_F(DataProtection, TheKeysFolderIsTheUsersAloneWhateverTheUmask) {
    setenv("XDG_CONFIG_HOME", (config_ / "fresh").c_str(), 1);
    // With a umask of 0 a folder gets exactly the mode asked for, so 0700 can only come from the
    // code under test.
    const mode_t umask = ::umask(0);
    ProtectSecret("secret");
    ::umask(umask);
    for (const auto& folder : {config_ / "fresh", config_ / "fresh" / "pelmora"}) {
        struct stat st {};
        ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(DataProtection, AValueThatCannotBeOpenedIsStoredAgainUnchanged) {
    const std::string sealed = ProtectSecret("secret");
    test::TempFolder other;
    setenv("XDG_CONFIG_HOME", other.path().c_str(), 1);  // the key is not there
    EXPECT_FALSE(TryUnprotectSecret(sealed).has_value());
    // An empty clear text beside a value that does not open keeps the sealed one, so saving
    // without the key does not wipe the secret.
    EXPECT_EQ(StoredSecretForm("", sealed), sealed);
    // A secret typed anew is sealed anew, with the key of this user.
    const std::string retyped = StoredSecretForm("new", sealed);
    EXPECT_NE(retyped, sealed);
    EXPECT_EQ(UnprotectSecret(retyped), "new");
    EXPECT_EQ(StoredSecretForm("", ""), "");
    EXPECT_EQ(TryUnprotectSecret("clear"), "clear");
}

TEST_F(DataProtection, ASecretThatCannotBeSealedIsAnError) {
    // The config folder cannot be made: a file stands where it would be.
    test::WriteText(config_ / "file", "");
    // Nothing can be created below a regular file, not even by root, so the outcome does not
    // depend on who runs the test.
    setenv("XDG_CONFIG_HOME", (config_ / "file").c_str(), 1);
    EXPECT_THROW(ProtectSecret("secret"), Error);
    EXPECT_THROW(StoredSecretForm("secret", ""), Error);
}

}  // namespace
}  // namespace pm
