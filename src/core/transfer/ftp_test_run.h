#pragma once
// The connection test of the online settings: connect, change into a folder and send a
// small test file, reporting every step as a line of a log.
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

// One run of the test with client. Appends to
// log: "Connected." when the network connection is made, "Disconnected" whenever it
// closes, "!! " + the error for a failed login or change of folder, "Could not connect.",
// "Changed RemoteDir to " + remoteDir and "Uploading file "ftptest.bmp"...". A failure to
// send the test file is thrown (after the connection is closed); the run never leaves
// the client connected. True when every step succeeded.
bool RunFtpTest(FtpClient& client, const FtpLogin& login, const std::string& remoteDir,
                const std::function<void(const std::string&)>& log,
                const std::filesystem::path& testFile = FtpTestFile());

}  // namespace pm
