/*
 * Checks the helpers that write byte counts as short size texts, cut a file extension and pad on
 * the left. The decimal separator comes from the process-wide LC_NUMERIC locale, so each size test
 * sets it first and leaves it at "C" for the tests after it.
 */
#include "platform/text_format.h"

#include <gtest/gtest.h>

#include <clocale>

namespace pm {
namespace {

TEST(SizeText, FollowsTheUnitSteps) {
    std::setlocale(LC_NUMERIC, "C");
    struct Case {
        // The unit depends on the byte count, not on the rounded figure: 1048575 is one byte short
        // of a megabyte, so it stays in K, and 1023.999 rounds to 1024.00K.
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {-5, "-5 bytes"},       {0, "0 bytes"},
        {1023, "1023 bytes"},   {1024, "1.00K"},
        {1536, "1.50K"},        {1048575, "1024.00K"},
        {1048576, "1.00MB"},    {1073741823, "1024.00MB"},
        {1073741824, "1.00GB"}, {5LL * 1073741824LL + 536870912LL, "5.50GB"},
    };
    for (const auto& c : cases) EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

TEST(SizeText, UsesTheLocaleDecimalSeparator) {
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
        std::setlocale(LC_NUMERIC, "C");
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(SizeText(1536), "1,50K");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(StripExtension, CutsAtTheLastDot) {
    EXPECT_EQ(StripExtension("Summer 2005.pma"), "Summer 2005");
    EXPECT_EQ(StripExtension("trip.part.pma"), "trip.part");
    EXPECT_EQ(StripExtension("noext"), "noext");
    EXPECT_EQ(StripExtension(".pma"), "");
}

TEST(PadLeft, PadsToWidthOnly) {
    EXPECT_EQ(PadLeft(3, "0", "7"), "007");
    EXPECT_EQ(PadLeft(2, "0", "123"), "123");
    EXPECT_EQ(PadLeft(3, "0", "19"), "019");
    EXPECT_EQ(PadLeft(0, "0", ""), "");
}

}  // namespace
}  // namespace pm
