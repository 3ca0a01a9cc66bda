#pragma once
// Helpers shared by the page tests: a theme whose every value differs, and a page file
// read back as its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "theme/theme_data.h"

namespace pm::test {

// Every colour and size distinct, so that a value taken from the wrong area shows.
inline Theme DistinctTheme() {
    Theme theme;
    theme.name = "Fixture";
    theme.top = {"A1A1A1", "B1B1B1", "21", "C1C1C1", ""};
    theme.middle = {"A2A2A2", "B2B2B2", "12", "C2C2C2", ""};
    theme.bottom = {"A3A3A3", "B3B3B3", "9", "C3C3C3", ""};
    return theme;
}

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
