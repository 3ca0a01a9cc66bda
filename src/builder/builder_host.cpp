#include "builder_host.h"

#include "platform/clock.h"

namespace pm::builder {

void BuilderHost::ShowTip(const std::string& page, int occasion) {
    if (!tips_.TakeOccasion(occasion)) return;
    if (dialogs_->ShowTipPage(page)) settings_.ShowTips = false;
}

void BuilderHost::RememberAlbum(const TAlbumInfo& album) {
    recent_.AddOrUpdate(album.title, album.filePath.string(), static_cast<int>(album.sections.size()),
                        AlbumPictureCount(album), clock_.Now());
}

NewAlbumDefaults BuilderHost::NewAlbumWebsiteDefaults() {
    NewAlbumDefaults defaults;
    defaults.useDefaults = settings_.UseDefaultFTP;
    defaults.details = {settings_.WebsiteURL, settings_.FTPHost, settings_.Username, settings_.Password,
                        settings_.HomeURL};
    return defaults;
}

}  // namespace pm::builder
