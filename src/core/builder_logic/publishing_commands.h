#pragma once
// The album builder's publishing commands around the engine: the checks and questions
// before a build, the hint pages and the commit of the section views (the node click).
// The engine then shows the progress, plays the sound and opens the page.
#include <functional>

#include "builder_logic/album_editing.h"
#include "publish/publish_context.h"

namespace pm {

// "Preview Section", "Preview Album", "Preview Index": the checklist hint first (once).
void PreviewSectionCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);
void PreviewAlbumCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);
void PreviewIndexCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);

// "Upload Section" (F7): nothing without a current section; the "tip_needftp.htm" hint
// when the online settings are incomplete; then a confirmation.
void UploadSectionCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);
// "Upload Album" (F8): the same checks for the whole album.
void UploadAlbumCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);
// Generate > Upload > "Album Index" and "Section Index pages": a confirmation, no check
// of the online settings.
void UploadAlbumIndexCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);
void UploadSectionIndexPagesCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);
// Generate > Build local album image > "Automatic": asks for the folder, then builds.
void BuildLocalAutomaticCommand(AlbumEditor& editor, EditingHost& host, PublishContext& context);

// Fills context.selectSection so that the engine's section switches run the node click;
// afterSwitch lets the window show the switch.
void ConnectSectionSelection(AlbumEditor& editor, PublishContext& context, std::function<void()> afterSwitch = {});

}  // namespace pm
