// One album's upload with pelmora-cli to each server web hosts run, started on loopback by
// the tests' starters: pyftpdlib and vsftpd plain and with TLS, proftpd with mod_tls and
// pure-ftpd with TLS (unpacked by the build), OpenSSH's SFTP and Apache's WebDAV over HTTPS. The album is two sections
// of 12 pictures of 1600 x 1200; each iteration uploads it whole into an empty album root,
// so a slow kind of connection or server shows beside the others. Loopback hides what a
// real line costs: the figures compare the paths, not a user's wait.
// Usage: build/bench/bench_upload_servers [--benchmark_filter=Tls]
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "support/ftp_test_server.h"
#include "support/jpeg_fixture.h"
#include "support/run_process.h"
#include "support/sftp_test_server.h"
#include "support/temp_folder.h"
#include "support/unpacked_ftp_server.h"
#include "support/vsftpd_test_server.h"
#include "support/webdav_test_server.h"

namespace {
namespace fs = std::filesystem;
using pm::test::ProcessResult;

// The album file and its pictures, made once for every run.
struct BenchAlbum {
    pm::test::TempFolder folder;
    fs::path file = folder / "trip.pma";
    BenchAlbum() {
        for (const char* section : {"Beach", "Hills"}) {
            for (int i = 0; i < 12; ++i) {
                pm::test::WriteJpeg(folder / "photos" / section / ("photo" + std::to_string(i) + ".jpg"),
                                    pm::test::PatternPicture(1600, 1200, static_cast<unsigned>(i + 1)));
            }
        }
        const ProcessResult made = pm::test::RunCli(
            {"new", file.string(), "--title", "Trip", "--section", "Beach", (folder / "photos" / "Beach").string(),
             "--section", "Hills", (folder / "photos" / "Hills").string()},
            {{"XDG_CONFIG_HOME", (folder / "config").string()}});
        if (made.exitCode != 0) throw std::runtime_error("pelmora-cli new failed: " + made.err);
    }
};

BenchAlbum& Album() {
    static BenchAlbum album;
    return album;
}

// Where one server is reached and where its album root lies on the disk.
struct Target {
    pm::FtpLogin login;
    fs::path root;  // the album root as the server's files
    std::function<void()> makeRoot;
    std::string home;  // HOME for SFTP's known_hosts and key
};

// Uploads the album to target once per iteration, into an empty album root.
void Upload(benchmark::State& state, const Target& target) {
    BenchAlbum& album = Album();
    const std::string kind(pm::ConnectionWord(target.login.connection));
    std::string text = pm::test::ReadText(album.file);
    const std::string login = "ftphost=127.0.0.1\r\nftpalbumroot=web\r\nftpusername=" + target.login.user +
                              "\r\nftppassword=" + target.login.password +
                              "\r\nwebsiteurl=http://example.invalid\r\nconnection=" + kind +
                              "\r\nftpport=" + std::to_string(target.login.port) + "\r\n";
    text.insert(text.find("[Album]\r\n") + 9, login);
    const fs::path file = album.folder / ("trip-" + kind + ".pma");
    pm::test::WriteText(file, text);
    const fs::path config = album.folder / ("config-" + kind);
    pm::test::WriteText(config / "pelmora" / "pelmora.ini",
                        "[FTP]\r\nFTPPassive=1\r\nTLSCAFile=" + target.login.caFile + "\r\n");
    std::map<std::string, std::string> env = {{"XDG_CONFIG_HOME", config.string()},
                                              {"XDG_CACHE_HOME", (album.folder / "cache").string()}};
    if (!target.home.empty()) env["HOME"] = target.home;
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(target.root, ec);
        target.makeRoot();
        state.ResumeTiming();
        const ProcessResult sent = pm::test::RunCli({"--quiet", "upload", file.string()}, env);
        if (sent.exitCode != 0) {
            state.SkipWithError(("the upload failed: " + sent.err).c_str());
            return;
        }
    }
}

void Pyftpdlib(benchmark::State& state, bool tls) {
    pm::test::FtpTestServer server({.tls = tls});
    pm::FtpLogin login = server.Login(pm::test::FtpUser::Full);
    if (tls) {
        login.connection = pm::ConnectionKind::FtpTls;
        login.caFile = server.CertificateFile().string();
    }
    const fs::path root = server.Root() / "web";
    Upload(state, {login, root, [root] { fs::create_directories(root); }, ""});
}

void Vsftpd(benchmark::State& state, bool tls) {
    pm::test::VsftpdTestServer server({.tls = tls});
    Upload(state, {server.Login(), server.Root() / "web", [&server] { server.MakeFolder("web"); }, ""});
}

void Unpacked(benchmark::State& state, pm::test::UnpackedFtpServer::Program program) {
    pm::test::UnpackedFtpServer server(program);
    Upload(state, {server.Login(), server.Root() / "web", [&server] { server.MakeFolder("web"); }, ""});
}

void Sftp(benchmark::State& state) {
    pm::test::SftpTestServer server;
    server.TrustHostKey();
    const fs::path root = server.Root() / "web";
    Upload(state, {server.Login(), root, [root] { fs::create_directories(root); }, server.ClientHome().string()});
}

void WebDav(benchmark::State& state) {
    pm::test::WebDavTestServer server;
    Upload(state, {server.Login(), server.Root() / "web", [&server] { server.MakeFolder("web"); }, ""});
}

BENCHMARK_CAPTURE(Pyftpdlib, Ftp, false)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(Pyftpdlib, FtpTls, true)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(Vsftpd, Ftp, false)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(Vsftpd, FtpTls, true)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK_CAPTURE(Unpacked, ProftpdFtpTls, pm::test::UnpackedFtpServer::Program::Proftpd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK_CAPTURE(Unpacked, PureFtpdFtpTls, pm::test::UnpackedFtpServer::Program::PureFtpd)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(Sftp)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(WebDav)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
