/*
 * Plays one WAV file at a time without blocking, and works out a file's length from its header.
 * PlayWaveFile uses that length as its test before it loads a file; the effect then starts and
 * removes itself through its own signals, so a running event loop is needed.
 */
#include "sound_effect_player.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <fstream>

namespace pm::builder {

namespace {

// Lowest byte first: 44 AC 00 00 in hex gives 68 + 172 * 256 = 44100.
std::uint32_t Little32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

int WaveDurationMs(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12)) return 0;
    if (std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
        std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    // The limit ends the search in a file made of endless tiny chunks.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = Little32(chunk + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = Little32(fmt + 8);
            // Skips the rest of the chunk and the pad byte after an odd size: size 18 leaves 2
            // bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return 0;
            // 176400 bytes at 88200 per second give 2000 ms. The product needs 64 bits; the result
            // stops at ten minutes.
            return static_cast<int>(std::min<std::uint64_t>(std::uint64_t{size} * 1000 / byteRate, 600000));
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

SoundEffectPlayer::SoundEffectPlayer() = default;

SoundEffectPlayer::~SoundEffectPlayer() = default;

void SoundEffectPlayer::PlayWaveFile(const std::filesystem::path& file) {
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    if (WaveDurationMs(file) <= 0) return;  // not a WAV file this player can play
    // Replacing the pointer destroys the earlier effect, which ends its sound.
    effect_ = std::make_unique<QSoundEffect>();
    QSoundEffect* effect = effect_.get();
    QObject::connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
        if (effect != effect_.get()) return;
        if (effect->status() == QSoundEffect::Ready) effect->play();
        // Released first, so the unique_ptr cannot delete it a second time.
        if (effect->status() == QSoundEffect::Error) effect_.release()->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, this, [this, effect] {
        // Gone once it has played; deleted later, as this is one of its own signals.
        if (effect == effect_.get() && !effect->isPlaying()) effect_.release()->deleteLater();
    });
    // Set after both connections, so no status change is missed.
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

bool SoundEffectPlayer::Playing() const {
    // Loading counts because play() follows once the file is ready.
    return effect_ && (effect_->isPlaying() || effect_->status() == QSoundEffect::Loading);
}

}  // namespace pm::builder
