/*
 * TipOccasions decides whether a tip is due: TakeOccasion answers yes or no and remembers what it
 * has already granted. The occasion for missing upload settings is granted on every call, the
 * others once until Reset. An occasion's numeric value is also its index in TipPages, so the enum
 * and the page list have to stay in the same order.
 */
#include "builder_logic/tip_occasions.h"

#include <gtest/gtest.h>

namespace pm {
namespace {

TEST(TipOccasions, UploadSettingsShowEveryTimeTheOthersOnceUntilReset) {
    TipOccasions tips;
    EXPECT_TRUE(tips.TakeOccasion(TipOccasion::NeedUploadSettings));
    EXPECT_TRUE(tips.TakeOccasion(TipOccasion::NeedUploadSettings));
    const TipOccasion once[] = {TipOccasion::NewAlbum, TipOccasion::SectionAdded, TipOccasion::PreviewStarted,
                                TipOccasion::PicturesAdded, TipOccasion::ThumbnailsOnly};
    // The first call uses the occasion up and the second finds it taken. Each one is tracked
    // separately, since taking NewAlbum leaves SectionAdded available.
    for (const TipOccasion occasion : once) {
        EXPECT_TRUE(tips.TakeOccasion(occasion)) << static_cast<int>(occasion);
        EXPECT_FALSE(tips.TakeOccasion(occasion)) << static_cast<int>(occasion);
    }
    EXPECT_TRUE(tips.TakeOccasion(TipOccasion::NeedUploadSettings));
    // Reset makes used occasions available again, but just for one more showing, as the second
    // PreviewStarted call confirms.
    tips.Reset();
    EXPECT_TRUE(tips.TakeOccasion(TipOccasion::PreviewStarted));
    EXPECT_FALSE(tips.TakeOccasion(TipOccasion::PreviewStarted));
    EXPECT_TRUE(tips.TakeOccasion(TipOccasion::PicturesAdded));
}

// The occasions stand in the order of the tip pages they show.
TEST(TipOccasions, EachOccasionNamesItsPage) {
    const std::pair<TipOccasion, std::string_view> pages[] = {
        {TipOccasion::NeedUploadSettings, kTipNeedFtp}, {TipOccasion::NewAlbum, kTipNew},
        {TipOccasion::SectionAdded, kTipAdd},           {TipOccasion::PreviewStarted, kTipChecklist},
        {TipOccasion::PicturesAdded, kTipAddedImages},  {TipOccasion::ThumbnailsOnly, kTipThumbnailsOnly}};
    // An ASSERT, because the next line indexes the list: with too few pages the test must end
    // before reading past its end.
    ASSERT_EQ(TipPages().size(), TipOccasions::kCount);
    for (const auto& [occasion, page] : pages) EXPECT_EQ(TipPages()[static_cast<std::size_t>(occasion)], page);
}

}  // namespace
}  // namespace pm
