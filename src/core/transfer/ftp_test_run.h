#pragma once
// The connection test of the online settings: connect, change into a folder, list it, send a
// small test file and delete it again, reporting every step as a line of a log.
#include <filesystem>
#include <functional>
#include <string>

#include "transfer/ftp_client.h"

namespace pm {

// The remote name of the test file.
inline constexpr const char* kFtpTestFileName = "ftptest.bmp";

// The application's test file: AppDir()/"data/ftptest.bmp".
std::filesystem::path FtpTestFile();

// One "*" per character of the password, as the settings field shows it.
std::string MaskPassword(const std::string& password);

// One run of the test with client: what an upload does on the server, each step a line of
// log. "Connected." when the network connection is made, "Disconnected" whenever it
// closes, "!! " + the error for a failed step, "Could not connect.", "Changed RemoteDir to "
// + remoteDir, "Listing the folder...", "Uploading file "ftptest.bmp"..." and "Deleting
// file "ftptest.bmp"...". A failed change of folder goes on in the login folder; a failed
// listing ends the run (every upload would fail the same way); a failure to send the test
// file is thrown (after the connection is closed). cancel, when set, stops the run at once
// with Cancelled. The run never leaves the client connected. True when every step
// succeeded.
bool RunFtpTest(FtpClient& client, const FtpLogin& login, const std::string& remoteDir,
                const std::function<void(const std::string&)>& log, const CancelFlag* cancel = nullptr,
                const std::filesystem::path& testFile = FtpTestFile());

}  // namespace pm
