// The table of stored forms whose rows libjpeg skips exactly, proven form by form against
// libjpeg reading every row, and the forms left out of it shown to need leaving out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "images/jpeg_reader.h"
#include "images/row_skipping.h"
#include "images/scaled_size.h"
#include "support/jpeg_fixture.h"
#include "support/temp_folder.h"
#include "unusual_jpegs.h"

namespace pm {

void PrintTo(const ExactSkipLayout& layout, std::ostream* os) { *os << layout.name; }

namespace {

// The source rows a target of the given width takes, as the scaler picks them.
std::vector<int> SampledRows(int sourceWidth, int sourceHeight, int width) {
    const int height = std::max<int>(1, static_cast<int>(ScaledHeight(sourceWidth, sourceHeight, width)));
    std::vector<int> rows;
    for (int y = 0; y < height; ++y) {
        const int row = NearestSourceIndex(y, height, sourceHeight);
        if (rows.empty() || rows.back() != row) rows.push_back(row);
    }
    return rows;
}

// Every width to a few times the picture's for narrow pictures; for wide ones, the small
// widths where most rows are skipped and a spread up to twice the width.
std::vector<int> TargetWidths(int sourceWidth) {
    std::vector<int> widths;
    if (sourceWidth <= 20) {
        for (int w = 1; w <= 3 * sourceWidth; ++w) widths.push_back(w);
        return widths;
    }
    for (int w = 1; w <= 24; ++w) widths.push_back(w);
    for (const int d : {9, 7, 5, 4, 3, 2}) widths.push_back(sourceWidth / d);
    for (const int w : {sourceWidth - 1, sourceWidth, sourceWidth + 3, 2 * sourceWidth}) widths.push_back(w);
    return widths;
}

test::Picture PictureOf(int components, int width, int height, unsigned seed) {
    if (components == 1) return test::GreyPatternPicture(width, height, seed);
    if (components == 4) return test::InkPatternPicture(width, height, seed);
    return test::PatternPicture(width, height, seed);
}

std::vector<test::Factors> FactorsOf(const ExactSkipLayout& layout) {
    std::vector<test::Factors> factors;
    for (int c = 0; c < layout.components; ++c) {
        const SamplingFactors& f = layout.factors[static_cast<std::size_t>(c)];
        factors.push_back({f.across, f.down});
    }
    return factors;
}

// The widths at which skipping gives other rows than reading every row.
std::vector<int> WidthsSkippingGetsWrong(const std::string& jpeg, int width, int height) {
    std::vector<int> wrong;
    for (const int target : TargetWidths(width)) {
        const std::vector<int> rows = SampledRows(width, height, target);
        if (test::DecodeRows(jpeg, rows, true) != test::DecodeRows(jpeg, rows, false)) wrong.push_back(target);
    }
    return wrong;
}

std::string Listed(const std::vector<int>& values) {
    std::string text;
    for (const int v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
    return text;
}

class RowSkipping : public testing::TestWithParam<ExactSkipLayout> {};

TEST_P(RowSkipping, EveryLayoutOfTheTableSkipsExactly) {
    const ExactSkipLayout& layout = GetParam();
    // Narrow pictures (where libjpeg's upsampling changes method), a row of MCUs or less,
    // sides of no whole MCU, and larger ones.
    const struct {
        int width, height;
    } sizes[] = {{1, 300}, {2, 151}, {3, 200}, {4, 100}, {5, 300}, {6, 149},  {7, 17},    {8, 8},
                 {9, 17},  {16, 16}, {17, 33}, {33, 31}, {61, 97}, {100, 75}, {160, 120}, {333, 251}};
    const auto as = [&layout](auto change) {
        test::JpegForm form;
        form.quality = 85;
        form.factors = FactorsOf(layout);
        form.ycck = layout.components == 4 && layout.factors[0].across == 2;
        change(form);
        return form;
    };
    const struct {
        const char* what;
        test::JpegForm form;
    } forms[] = {
        {"sequential", as([](test::JpegForm&) {})},
        {"restart markers every 3 MCUs", as([](test::JpegForm& f) { f.restartInterval = 3; })},
        {"progressive", as([](test::JpegForm& f) { f.progressive = true; })},
    };
    unsigned seed = 40;
    int checked = 0;
    for (const auto& size : sizes) {
        if (size.width < layout.narrowest) continue;
        for (const auto& form : forms) {
            SCOPED_TRACE(std::to_string(size.width) + " x " + std::to_string(size.height) + ", " + form.what);
            const std::string jpeg =
                test::EncodeJpegAs(PictureOf(layout.components, size.width, size.height, ++seed), form.form);
            EXPECT_EQ(Listed(WidthsSkippingGetsWrong(jpeg, size.width, size.height)), "");
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

INSTANTIATE_TEST_SUITE_P(ExactSkipLayouts, RowSkipping,
                         testing::ValuesIn(ExactSkipLayouts().begin(), ExactSkipLayouts().end()),
                         [](const testing::TestParamInfo<ExactSkipLayout>& row) {
                             std::string name;
                             for (const char c : std::string(row.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// The forms left out: libjpeg's skip gets rows wrong in each, so the table must not hold them.
struct LeftOut {
    const char* what;
    int components;
    std::vector<test::Factors> factors;
    int width, height;
};

void PrintTo(const LeftOut& c, std::ostream* os) { *os << c.what; }

class RowSkippingLeftOut : public testing::TestWithParam<LeftOut> {};

TEST_P(RowSkippingLeftOut, IsSkippedWronglyByLibjpegAndNotInTheTable) {
    const LeftOut& c = GetParam();
    test::JpegForm form;
    form.quality = 85;
    form.factors = c.factors;
    const std::string jpeg = test::EncodeJpegAs(PictureOf(c.components, c.width, c.height, 77), form);
    // libjpeg-turbo 2.1.5 gets these wrong; a later version that mends them shows here
    // first, and the form may then join the table.
    EXPECT_NE(Listed(WidthsSkippingGetsWrong(jpeg, c.width, c.height)), "");
    jpeg_decompress_struct header{};
    jpeg_error_mgr errors{};
    header.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&header);
    jpeg_mem_src(&header, reinterpret_cast<const unsigned char*>(jpeg.data()), jpeg.size());
    jpeg_read_header(&header, TRUE);
    EXPECT_FALSE(LibjpegSkipsRowsExactly(header));
    jpeg_destroy_decompress(&header);
}

INSTANTIATE_TEST_SUITE_P(Samplings, RowSkippingLeftOut,
                         testing::Values(LeftOut{"luma_4x2", 3, {{4, 2}, {1, 1}, {1, 1}}, 160, 120},
                                         LeftOut{"luma_1x3", 3, {{1, 3}, {1, 1}, {1, 1}}, 160, 120},
                                         LeftOut{"luma_1x4", 3, {{1, 4}, {1, 1}, {1, 1}}, 160, 120},
                                         LeftOut{"luma_2x3", 3, {{2, 3}, {1, 1}, {1, 1}}, 160, 120},
                                         LeftOut{"luma_2x4", 3, {{2, 4}, {1, 1}, {1, 1}}, 160, 120},
                                         LeftOut{"luma_3x2", 3, {{3, 2}, {1, 1}, {1, 1}}, 160, 120},
                                         LeftOut{"greyscale_2x2", 1, {{2, 2}}, 160, 120},
                                         LeftOut{"greyscale_1x2", 1, {{1, 2}}, 160, 120},
                                         LeftOut{"4_2_0_three_pixels_wide", 3, {{2, 2}, {1, 1}, {1, 1}}, 3, 200}),
                         [](const testing::TestParamInfo<LeftOut>& row) { return std::string(row.param.what); });

// Skipping is trusted only while libjpeg has warned of nothing: a skip over data it warns
// about is reported, so that the scaler reads the picture again row by row, and once it has
// warned the reader reads the rows it is asked to pass over.
TEST(RowSkipping, ASkipOverDamagedDataIsReported) {
    test::JpegForm form;
    form.restartInterval = 2;
    const std::string clean = test::EncodeJpegAs(test::PatternPicture(160, 120, 78), form);
    test::TempFolder dir;
    const struct {
        const char* what;
        std::string jpeg;
        bool damaged;
    } cases[] = {
        {"clean", clean, false},
        {"data reaching a restart marker early", test::WithRestartReachedEarly(clean, 25, 9), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WriteText(dir / "p.jpg", c.jpeg);
        JpegReader reader(dir / "p.jpg");
        reader.Start();
        std::vector<std::uint8_t> row(160 * 3);
        reader.ReadRow(row.data());
        reader.SkipRows(100);  // past the damage, in the sixth row of MCUs (rows 80 to 95)
        EXPECT_EQ(reader.SkippedOverDamage(), c.damaged);
        reader.SkipRows(10);  // after a warning, read rather than skipped: nothing new to report
        EXPECT_EQ(reader.SkippedOverDamage(), c.damaged);
        for (int y = 111; y < 120; ++y) reader.ReadRow(row.data());
        reader.Finish();
    }
}

}  // namespace
}  // namespace pm
