// What the user is told about an exception that ended a command.
#include <gtest/gtest.h>

#include <filesystem>
#include <new>

#include "platform/error.h"

namespace pm {
namespace {

// Throws and catches its argument to get an exception_ptr, which keeps the exception alive after
// the catch block ends.
template <typename Thrown>
std::exception_ptr Caught(Thrown thrown) {
    try {
        throw thrown;
    } catch (...) {
        return std::current_exception();
    }
}

TEST(ErrorTextForUser, TheProjectsOwnErrorsKeepTheirText) {
    // Standard error is captured so that the empty text below proves that the project's own errors
    // write nothing there.
    testing::internal::CaptureStderr();
    EXPECT_EQ(ErrorTextForUser(Caught(Error("Cannot create the folder /x."))), "Cannot create the folder /x.");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(ErrorTextForUser, AnythingElseIsAnInternalErrorWithItsDetailsOnStandardError) {
    // The last case throws an int, which is no std::exception and has no what() to quote, so its
    // details can only say that the type is unknown.
    const struct {
        std::exception_ptr error;
        const char* details;
    } cases[] = {
        {Caught(std::bad_alloc()), "std::bad_alloc"},
        {Caught(std::filesystem::filesystem_error("cannot make absolute path", std::error_code())),
         "cannot make absolute path"},
        {Caught(42), "unknown type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.details);
        // gtest allows one capture of a stream at a time, so each round ends its own before the
        // next begins.
        testing::internal::CaptureStderr();
        EXPECT_EQ(ErrorTextForUser(c.error), "Internal error");
        const std::string written = testing::internal::GetCapturedStderr();
        EXPECT_NE(written.find("Internal error: "), std::string::npos) << written;
        EXPECT_NE(written.find(c.details), std::string::npos) << written;
    }
}

}  // namespace
}  // namespace pm
