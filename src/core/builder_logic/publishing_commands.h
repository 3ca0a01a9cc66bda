#pragma once
// The album builder's publishing commands around the engine: the checks and questions
// before a build, the hint pages and the commit of the section views (the node click).
// What is left then is the engine's work, which shows the progress, plays the sound and
// opens the page; the window runs it on a worker thread, other callers at once.
#include <functional>

#include "builder_logic/album_editing.h"
#include "site/local_build.h"
#include "site/publish_context.h"

namespace pm {

// A command's work once its questions are answered; empty when there is nothing to do
// (nothing selected, a question answered no, the folder choice cancelled).
using PublishWork = std::function<void(PublishContext&)>;

// "Preview Section", "Preview Album", "Preview Index": the checklist hint first (once).
PublishWork PreviewSectionCommand(AlbumEditor& editor, EditingHost& host);
PublishWork PreviewAlbumCommand(AlbumEditor& editor, EditingHost& host);
PublishWork PreviewIndexCommand(AlbumEditor& editor, EditingHost& host);

// "Upload Section" (F7): nothing without a current section; the "tip_needftp.htm" hint
// when the online settings are incomplete; then a confirmation.
PublishWork UploadSectionCommand(AlbumEditor& editor, EditingHost& host);
// "Upload Album" (F8): the same checks for the whole album.
PublishWork UploadAlbumCommand(AlbumEditor& editor, EditingHost& host);
// Generate > Upload > "Album Index" and "Section Index pages": a confirmation, no check
// of the online settings.
PublishWork UploadAlbumIndexCommand(AlbumEditor& editor, EditingHost& host);
PublishWork UploadSectionIndexPagesCommand(AlbumEditor& editor, EditingHost& host);
// Generate > Build local album image > "Automatic": asks for the folder, then builds.
PublishWork BuildLocalAutomaticCommand(AlbumEditor& editor, EditingHost& host);

// Before a local build into request's location: when the folder holds anything the build
// does not make (HoldsFilesNotOfTheBuild), asks "FOLDER already holds files. Build the
// album into it anyway?" with the files it would replace. True when the build may go on.
bool ConfirmBuildLocation(const Album& album, const LocalBuildRequest& request, EditingHost& host);

// Runs work on this thread when there is any.
void RunNow(const PublishWork& work, PublishContext& context);

// Fills context.selectSection so that the engine's section switches run the node click
// and then store what the views show into the section they built from; afterSwitch lets
// the window show the switch.
void ConnectSectionSelection(AlbumEditor& editor, PublishContext& context, std::function<void()> afterSwitch = {});

}  // namespace pm
