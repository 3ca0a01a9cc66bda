/*
 * Plays the chosen file only when sounds are on, the number is kUploadCompleteSound and the file
 * name is not empty.
 */
#include "publish/sound_player.h"

namespace pm {

void PMPlaySound(int soundNumber, const SoundPreferences& preferences, SoundPlayer& player) {
    if (!preferences.playSounds || soundNumber != kUploadCompleteSound) return;
    if (preferences.uploadCompleteSound.empty()) return;
    player.PlayWaveFile(preferences.uploadCompleteSound);
}

}  // namespace pm
