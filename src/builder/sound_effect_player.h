#pragma once
// The end-of-upload sound through Qt Multimedia. Starts the sound and returns at once, so
// that the window answers the user while it plays; a new sound ends the one before. Plays
// nothing when there is no audio output, or for a file whose length cannot be read.
#include <QObject>
#include <filesystem>
#include <memory>

#include "platform/sound_player.h"

class QSoundEffect;

namespace pm::builder {

class SoundEffectPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    SoundEffectPlayer();
    ~SoundEffectPlayer() override;
    void PlayWaveFile(const std::filesystem::path& file) override;
    // Whether a sound started here is still playing (or loading to play).
    bool Playing() const;

private:
    std::unique_ptr<QSoundEffect> effect_;
};

// The playing time of a WAV file from its header, in milliseconds; 0 when unknown.
int WaveDurationMs(const std::filesystem::path& file);

}  // namespace pm::builder
