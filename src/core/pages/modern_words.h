#pragma once
// The words that Modern pages show around the user's own texts, one table per language.
#include <string>
#include <string_view>

namespace pm {

struct ModernWords {
    std::string_view language;  // the value of <html lang>
    std::string_view home;
    std::string_view index;     // the album index
    std::string_view back;      // the page before
    std::string_view next;      // the page after
    std::string_view previous;  // the picture before
    std::string_view nextPicture;
    std::string_view page;      // "Page" in "Page 1 of 2"
    std::string_view of;        // "of" in "Page 1 of 2" and "3 of 12"
    std::string_view pages;     // the label of the page list
    std::string_view pictures;  // the label of the thumbnail grid
    std::string_view section;   // the link from a picture to the page that holds it
    std::string_view slideshow;
    std::string_view pause;
    std::string_view fullSize;  // the link to the picture as it was sent
    std::string_view skip;      // the link past the navigation
    std::string_view taken;     // before the date a photo was taken
};

// The words of language ("en", "de", "fr"; "de-AT" takes "de"); English for any other.
const ModernWords& WordsFor(std::string_view language);

// "Page 2 of 5" in the words' language.
std::string PageOfText(const ModernWords& words, int page, int count);
// "3 of 12" in the words' language.
std::string CountOfText(const ModernWords& words, int number, int count);

}  // namespace pm
