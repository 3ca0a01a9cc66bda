#include "publish/sound_player.h"

namespace pm {

void PMPlaySound(int soundNumber, const SoundPreferences& preferences, SoundPlayer& player) {
    if (!preferences.PlaySounds || soundNumber != UploadCompleteSound) return;
    if (preferences.UploadComplete.empty()) return;
    player.PlayWaveFile(preferences.UploadComplete);
}

}  // namespace pm
