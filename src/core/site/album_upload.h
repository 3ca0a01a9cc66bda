#pragma once
// The upload commands: one section, the whole album, the album index page, and one
// section's pages alone. Confirmations and tips are the windows' business and come
// before these are called; the caller has stored the views into the current section.
// Every failure is thrown with the progress left showing; the connection is closed.
#include <cstdint>
#include <string>

#include "site/publish_context.h"

namespace pm {

// "Upload Section": builds and sends the current section, plays the upload sound and
// opens the section's web address; returns that address.
std::string UploadSection(PublishContext& context);

// "Upload Album": builds and sends every section in album order, each with its own
// connection (the last stays current), then the album index; plays the upload sound.
void UploadAlbum(PublishContext& context);

// Writes the album index into the preview folder and sends every plain file lying
// directly there to the album root. Shows the progress when it is hidden.
void UploadAlbumIndex(PublishContext& context);

// "Album Index": UploadAlbumIndex, then opens the album's index address; returns it.
std::string UploadAlbumIndexPage(PublishContext& context);

// "Section Index pages": writes the current section's pages afresh in site form and
// sends every ".html" file of its preview folder, without thumbnails, theme pictures or
// pictures; opens the section's web address and returns it. lastuploaded and
// thumbnailsstale stay as they are.
std::string UploadSectionIndexPages(PublishContext& context);

// The web addresses of the album index page and of a section's first page.
std::string AlbumIndexAddress(const Album& album);
// What a finished upload tells: "Uploaded to " + the album's FTP host, or, when it sent
// no file (only changed files go, and none had changed), that nothing was sent.
std::string UploadedText(const Album& album, std::int64_t filesSent);
std::string SectionAddress(const Album& album, const std::string& sectionName);

}  // namespace pm
