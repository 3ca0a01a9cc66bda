#pragma once
// An FtpClient that hands every operation to a real one, for tests that change one
// operation of it (a listing cut short, a connection dropped at a chosen moment).
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "transfer/ftp_client.h"

namespace pm::test {

class ForwardingFtpClient : public FtpClient {
public:
    explicit ForwardingFtpClient(FtpClient& real) : real_(real) {}
    void Connect(const FtpLogin& login, ConnectionEvents events, const CancelFlag* cancel) override {
        real_.Connect(login, std::move(events), cancel);
    }
    bool Connected() const override { return real_.Connected(); }
    void ChangeDir(const std::string& path) override { real_.ChangeDir(path); }
    std::vector<std::string> List(const TransferEvents& events) override { return real_.List(events); }
    void MakeDir(const std::string& name) override { real_.MakeDir(name); }
    void Put(const std::filesystem::path& local, const std::string& remoteName, const TransferEvents& events) override {
        real_.Put(local, remoteName, events);
    }
    void Delete(const std::string& name) override { real_.Delete(name); }
    void RemoveDir(const std::string& name) override { real_.RemoveDir(name); }
    void Disconnect() override { real_.Disconnect(); }

protected:
    FtpClient& real_;
};

}  // namespace pm::test
