/*
 * Lowers the process's soft file size limit for the object's lifetime, then restores the earlier
 * limit and SIGXFSZ action.
 */
#include "support/file_size_limit.h"

#include <gtest/gtest.h>

namespace pm::test {

FileSizeLimit::FileSizeLimit(std::size_t bytes) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    EXPECT_EQ(::sigaction(SIGXFSZ, &ignore, &signalBefore_), 0);
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &before_), 0);
    // Copying keeps the hard limit as it was, so the destructor may raise the soft one again.
    rlimit limit = before_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::sigaction(SIGXFSZ, &signalBefore_, nullptr);
}

}  // namespace pm::test
