/*
 * Carries out the host operations that draw on the preferences, the tip flags, the recent albums
 * and the clock.
 */
#include "builder_host.h"

#include "platform/clock.h"

namespace pm::builder {

// TakeOccasion decides first, so a refused occasion shows no page. A true answer from the dialog
// turns the tips off in the preferences.
void BuilderHost::ShowTip(const std::string& page, TipOccasion occasion) {
    if (!tips_.TakeOccasion(occasion)) return;
    if (dialogs_->ShowTipPage(page)) settings_.showTips = false;
}

void BuilderHost::RememberAlbum(const Album& album) {
    recent_.AddOrUpdate(album.title, album.filePath.string(), static_cast<int>(album.sections.size()),
                        AlbumPictureCount(album), clock_.Now());
}

NewAlbumDefaults BuilderHost::NewAlbumWebsiteDefaults() {
    NewAlbumDefaults defaults;
    defaults.useDefaults = settings_.useDefaultFtp;
    defaults.details = {settings_.websiteUrl, settings_.ftpHost, settings_.username,
                        settings_.password,   settings_.homeUrl, settings_.connection};
    return defaults;
}

}  // namespace pm::builder
