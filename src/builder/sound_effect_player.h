#pragma once
// The end-of-upload sound through Qt Multimedia. Returns when the sound has finished, or
// after its length plus a margin; plays nothing when there is no audio output (a sound
// effect would then never finish).
#include <filesystem>

#include "platform/sound_player.h"

namespace pm::builder {

class SoundEffectPlayer : public SoundPlayer {
public:
    void PlayWaveFile(const std::filesystem::path& file) override;
};

// The playing time of a WAV file from its header, in milliseconds; 0 when unknown.
int WaveDurationMs(const std::filesystem::path& file);

}  // namespace pm::builder
