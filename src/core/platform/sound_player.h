#pragma once
// The end-of-upload sound.
#include <filesystem>
#include <string>

namespace pm {

// Plays a WAV file; a player may return while the sound still plays, never throws and
// reports nothing.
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

// Plays the upload-complete sound when the preferences ask for it; otherwise does nothing.
void PlayUploadCompleteSound(const SoundPreferences& preferences, SoundPlayer& player);

}  // namespace pm
