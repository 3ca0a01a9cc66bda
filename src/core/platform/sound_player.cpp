/*
 * Hands the configured sound to the player if sounds are on and one is named.
 */
#include "platform/sound_player.h"

namespace pm {

void PlayUploadCompleteSound(const SoundPreferences& preferences, SoundPlayer& player) {
    if (!preferences.playSounds || preferences.uploadCompleteSound.empty()) return;
    player.PlayWaveFile(preferences.uploadCompleteSound);
}

}  // namespace pm
