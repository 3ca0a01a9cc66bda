/*
 * Works out how long a WAV file lasts by walking its RIFF chunks, then plays it while the caller
 * waits in a local event loop. The length is needed first: a file that cannot be timed is not
 * played, and the time limit of the wait is derived from it. The loop ends when playing stops,
 * when the sound reports an error or when the limit runs out.
 */
#include "sound_effect_player.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <fstream>

namespace pm::builder {

namespace {

// Puts the low byte first whatever the byte order of the machine. Each byte is widened before its
// shift, so a top byte of 0x80 or more cannot run into the sign bit of an int.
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
    // A file whose "data" chunk is not among its first 64 chunks counts as unknown.
    for (int chunks = 0; chunks < 64; ++chunks) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return 0;
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = Little32(chunk + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = Little32(fmt + 8);
            // 16 bytes of the chunk are already read, and RIFF pads an odd chunk to an even
            // length: a size of 18 skips 2 more bytes, a size of 17 skips 1 and the pad byte.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0) return 0;
            // 176400 bytes at 88200 bytes a second give 2000 ms. The product is taken in 64 bits
            // because size * 1000 passes 32 bits from about 4.3 MB on; the cap of 600000 keeps the
            // result within an int.
            return static_cast<int>(std::min<std::uint64_t>(std::uint64_t{size} * 1000 / byteRate, 600000));
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

void SoundEffectPlayer::PlayWaveFile(const std::filesystem::path& file) {
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    const int duration = WaveDurationMs(file);
    if (duration <= 0) return;  // not a WAV file this player can time
    QSoundEffect effect;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (!effect.isPlaying()) loop.quit();
    });
    // Connected before setSource, so that a status change made during that call is seen too.
    // Playing starts from here, once the sound is loaded.
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error) loop.quit();
        if (effect.status() == QSoundEffect::Ready) effect.play();
    });
    effect.setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    // The limit covers loading as well as playing: a sound of 2000 ms is given up after 3500 ms.
    limit.start(duration + 1500);
    // Clicks and keys are held back until the loop has ended, so the user cannot start anything
    // else from inside this call.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
}

}  // namespace pm::builder
