#pragma once
// "Sort by Date Taken": a section's pictures oldest first by the date their photos say they
// were taken (Exif DateTimeOriginal), so that the photos of two cameras fall into one story.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "metadata/date_taken.h"

namespace pm {

// The order of the entries of dates: dated ones oldest first, those taken at the same time
// in their present order, then the undated ones in their present order. Entry i of the
// result is the present position of the picture that goes to place i.
std::vector<std::size_t> DateTakenOrder(const std::vector<std::optional<DateTaken>>& dates);

// Puts pictures into DateTakenOrder by the dates their files carry, each caption of
// captions (one per picture, or fewer: Section::pictureCaptions) going with its picture.
// Returns the order applied.
std::vector<std::size_t> SortPicturesByDateTaken(std::vector<std::string>& pictures,
                                                 std::vector<std::string>& captions);

}  // namespace pm
