#include "transfer/server_client.h"

namespace pm {

void ServerClient::Connect(const FtpLogin& login, ConnectionEvents events, const CancelFlag* cancel) {
    FtpClient* next = login.connection == ConnectionKind::WebDav ? static_cast<FtpClient*>(&webDav_) : &ftp_;
    // A connection of the other kind is closed as Connect closes one of its own.
    if (next != active_) active_->Disconnect();
    active_ = next;
    active_->Connect(login, std::move(events), cancel);
}

}  // namespace pm
