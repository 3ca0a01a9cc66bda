/*
 * Sorting works on positions rather than on the pictures themselves: the dates are read from the
 * files, DateTakenOrder turns them into a list of old positions, and paths and captions are then
 * both rebuilt from that one list. This keeps each caption with its picture. The same list goes
 * back to the caller.
 */
#include "builder_logic/date_taken_order.h"

#include <algorithm>
#include <numeric>

#include "album/album.h"
#include "metadata/photo_details.h"

namespace pm {

std::vector<std::size_t> DateTakenOrder(const std::vector<std::optional<DateTaken>>& dates) {
    std::vector<std::size_t> order(dates.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices and leaves dates alone. For the dates {none, 2005, 2003} the result is {2, 1,
    // 0}.
    std::stable_sort(order.begin(), order.end(), [&dates](std::size_t a, std::size_t b) {
        const std::optional<DateTaken>& x = dates[a];
        const std::optional<DateTaken>& y = dates[b];
        // Two undated entries give false both ways and so count as equal, which the sort needs for
        // a consistent order and which keeps them in their present order.
        if (!x || !y) return x.has_value() && !y.has_value();  // the undated go last
        return *x < *y;
    });
    return order;
}

std::vector<std::size_t> SortPicturesByDateTaken(std::vector<std::string>& pictures,
                                                 std::vector<std::string>& captions) {
    std::vector<std::optional<DateTaken>> dates;
    dates.reserve(pictures.size());
    for (const std::string& path : pictures) dates.push_back(ReadPhotoDetails(path).dateTaken);
    std::vector<std::size_t> order = DateTakenOrder(dates);
    std::vector<std::string> sortedPictures;
    std::vector<std::string> sortedCaptions;
    sortedPictures.reserve(pictures.size());
    sortedCaptions.reserve(pictures.size());
    for (const std::size_t from : order) {
        sortedPictures.push_back(std::move(pictures[from]));
        // The caption list may be shorter than the picture list, so the lookup goes through
        // PictureCaption. The rebuilt list has one entry per picture.
        sortedCaptions.push_back(PictureCaption(captions, from));
    }
    pictures = std::move(sortedPictures);
    captions = std::move(sortedCaptions);
    return order;
}

}  // namespace pm
