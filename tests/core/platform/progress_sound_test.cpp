// The end-of-upload sound plays only when the preferences ask for it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound_player.h"

namespace pm {
namespace {

// Records every path it is asked to play, in order, so a test can check both how often the player
// was called and with which file, without any sound.
class RecordingSoundPlayer : public SoundPlayer {
public:
    std::vector<std::filesystem::path> played;
    void PlayWaveFile(const std::filesystem::path& file) override { played.push_back(file); }
};

TEST(ProgressSound, PlaysTheUploadCompleteFileWhenSoundsAreOn) {
    RecordingSoundPlayer player;
    PlayUploadCompleteSound({true, "/sounds/done.wav"}, player);
    ASSERT_EQ(player.played.size(), 1u);
    EXPECT_EQ(player.played[0], "/sounds/done.wav");
}

TEST(ProgressSound, SilentWhenOffOrWithoutAFile) {
    RecordingSoundPlayer player;
    PlayUploadCompleteSound({false, "/sounds/done.wav"}, player);
    // Sounds are on here, so the empty path alone has to keep the player silent.
    PlayUploadCompleteSound({true, ""}, player);
    EXPECT_TRUE(player.played.empty());
}

}  // namespace
}  // namespace pm
