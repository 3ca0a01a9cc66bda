#pragma once
// The commands of pelmora-cli, one file each; command_table.cpp names them and their help.
#include "cli/invocation.h"

namespace pm::cli {

int RunNewCommand(const Invocation& call);
int RunInfoCommand(const Invocation& call);
int RunCheckCommand(const Invocation& call);
int RunResaveCommand(const Invocation& call);
int RunBuildCommand(const Invocation& call);
int RunPreviewCommand(const Invocation& call);
int RunUploadCommand(const Invocation& call);
int RunFtpTestCommand(const Invocation& call);
int RunThemesCommand(const Invocation& call);
int RunThumbnailCommand(const Invocation& call);

}  // namespace pm::cli
