#pragma once
// The client of every connection kind an album may choose: each Connect goes to the client of
// its login's kind (CurlFtpClient for FTP, FTP with TLS and SFTP, WebDavClient for WebDAV),
// and every later operation to the one connected last.
#include "transfer/curl_ftp_client.h"
#include "transfer/webdav_client.h"

namespace pm {

class ServerClient final : public FtpClient {
public:
    explicit ServerClient(FtpLimits limits = {}) : ftp_(limits), webDav_(limits) {}

    // For the next connection, of either kind.
    void SetLimits(FtpLimits limits) {
        ftp_.SetLimits(limits);
        webDav_.SetLimits(limits);
    }

    void Connect(const FtpLogin& login, ConnectionEvents events = {}, const CancelFlag* cancel = nullptr) override;
    bool Connected() const override { return active_->Connected(); }
    void ChangeDir(const std::string& path) override { active_->ChangeDir(path); }
    void EnterKnownDir(const std::string& path) override { active_->EnterKnownDir(path); }
    std::vector<std::string> List(const TransferEvents& events = {}) override { return active_->List(events); }
    void MakeDir(const std::string& name) override { active_->MakeDir(name); }
    void Put(const std::filesystem::path& local, const std::string& remoteName,
             const TransferEvents& events = {}) override {
        active_->Put(local, remoteName, events);
    }
    void Delete(const std::string& name) override { active_->Delete(name); }
    void RemoveDir(const std::string& name) override { active_->RemoveDir(name); }
    void Disconnect() override { active_->Disconnect(); }
    std::optional<SshHostKey> UnknownHostKey() const override { return active_->UnknownHostKey(); }

private:
    CurlFtpClient ftp_;
    WebDavClient webDav_;
    FtpClient* active_ = &ftp_;
};

}  // namespace pm
