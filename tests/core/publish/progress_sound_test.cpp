// The end-of-upload sound plays only when the preferences ask for it.
#include <gtest/gtest.h>

#include <vector>

#include "publish/sound_player.h"

namespace pm {
namespace {

// A player that only notes the paths it is given takes the place of real sound, so the tests can
// read from its list whether PMPlaySound chose to play.
class RecordingSoundPlayer : public SoundPlayer {
public:
    std::vector<std::filesystem::path> played;
    void PlayWaveFile(const std::filesystem::path& file) override { played.push_back(file); }
};

TEST(ProgressSound, PlaysTheUploadCompleteFileWhenSoundsAreOn) {
    RecordingSoundPlayer player;
    PMPlaySound(kUploadCompleteSound, {true, "/sounds/done.wav"}, player);
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0], "/sounds/done.wav");
}

TEST(ProgressSound, SilentWhenOffForOtherNumbersOrWithoutAFile) {
    RecordingSoundPlayer player;
    PMPlaySound(kUploadCompleteSound, {false, "/sounds/done.wav"}, player);
    PMPlaySound(2, {true, "/sounds/done.wav"}, player);
    PMPlaySound(0, {true, "/sounds/done.wav"}, player);
    PMPlaySound(kUploadCompleteSound, {true, ""}, player);
    EXPECT_TRUE(player.played.empty());
}

}  // namespace
}  // namespace pm
