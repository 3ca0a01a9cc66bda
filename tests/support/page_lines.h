#pragma once
// A written page read back as its lines, and lines compared one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace pm::test {

// The file's lines. Fails the test unless every line ends with CR LF and the text is
// pure ASCII.
inline std::vector<std::string> ReadPageLines(const std::filesystem::path& file) {
    const std::string text = ReadText(file);
    for (unsigned char c : text) {
        if (c > 0x7F) {
            ADD_FAILURE() << file << " holds a byte beyond ASCII";
            break;
        }
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << file << ": the last line does not end with CR LF";
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "a bare line break in: " << line;
        lines.push_back(std::move(line));
        start = end + 2;
    }
    return lines;
}

// Compares line by line, so that a difference names its line.
inline void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size()) << "number of lines";
}

}  // namespace pm::test
