#pragma once
// The end-of-upload sound.
#include <filesystem>
#include <string>

namespace pm {

// Plays a WAV file and returns when it has finished or has failed to play; a player
// never throws and reports nothing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void PlayWaveFile(const std::filesystem::path& file) = 0;
};

// A player without audio: the command line plays nothing.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void PlayWaveFile(const std::filesystem::path&) override {}
};

// The preferences that decide whether and what is played ("PlaySounds", "UploadComplete").
struct SoundPreferences {
    bool playSounds = false;
    std::string uploadCompleteSound;
};

// The one sound number in use: an upload has completed.
inline constexpr int kUploadCompleteSound = 1;

// Plays the sound of soundNumber when the preferences ask for it; otherwise does nothing.
void PMPlaySound(int soundNumber, const SoundPreferences& preferences, SoundPlayer& player);

}  // namespace pm
