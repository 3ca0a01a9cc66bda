#pragma once
// Writing a generated page: pure ASCII, lines ended CR LF, replacing the file whole.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pm {

// Writes the lines to file atomically. Every character beyond U+007F becomes a numeric
// character reference; markup passes unchanged. Throws pm::Error when the file cannot
// be written (its folder missing, no permission).
void WritePageLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// A text typed by the user, made fit for one line of a page: every line break (CR LF,
// LF or CR) becomes one space. A browser shows a line break in text as white space, so
// the page looks the same while each of its lines stays one line.
std::string OneLine(std::string_view text);

}  // namespace pm
