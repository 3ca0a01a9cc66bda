"""FTP server on 127.0.0.1 for the tests.

Usage: ftp_server.py ROOT [--refuse-stor-once] [--refuse-prot] [--silent MODE] [--trickle MODE]
                        [--endless-listing] [--stor-delay-ms MS] [--tls CERTFILE]
                        [--max-connections N]
--silent: "greeting" (never greets), "after-login" (no reply to any command after the
login), "transfer" (stops reading the data of an upload).
--trickle: "replies" (every reply after the login and its PWD comes one byte every 0.25 s),
"data" (data connections move 256 bytes a second each way).
--endless-listing: LIST sends lines without end.
--refuse-prot: PROT is refused with "534 ...", so no data connection can be protected.
--stor-delay-ms: every upload starts that many milliseconds after its STOR.
--max-connections: at most N connections at once from one address; the next one is greeted
with "421 Too many connections from the same IP address." and closed.
--tls: FTP over TLS, required for the login and every transfer (explicit, AUTH TLS), with
a new self-signed certificate for 127.0.0.1 written to CERTFILE, its key to CERTFILE.key.
Prints the port it listens on, then serves until it is killed or its standard input
closes (so a crashed test leaves no server behind).
"""
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

FULL = "elradfmwMT"
USERS = [
    ("full", "full-pass", FULL),
    ("nomkd", "nomkd-pass", FULL.replace("m", "")),
    ("nowrite", "nowrite-pass", FULL.replace("w", "")),
]


def make_certificate(path):
    from OpenSSL import crypto

    key = crypto.PKey()
    key.generate_key(crypto.TYPE_RSA, 2048)
    cert = crypto.X509()
    cert.set_version(2)
    cert.get_subject().CN = "127.0.0.1"
    cert.set_serial_number(int.from_bytes(os.urandom(8), "big"))
    cert.gmtime_adj_notBefore(-3600)
    cert.gmtime_adj_notAfter(2 * 24 * 3600)
    cert.set_issuer(cert.get_subject())
    cert.set_pubkey(key)
    cert.add_extensions([
        crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE"),
        crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
    ])
    cert.sign(key, "sha256")
    with open(path, "wb") as out:
        out.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert))
    with open(path + ".key", "wb") as out:
        out.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))


def main():
    args = sys.argv[1:]
    root = args.pop(0)
    refuse_stor_once = "--refuse-stor-once" in args
    refuse_prot = "--refuse-prot" in args
    silent = args[args.index("--silent") + 1] if "--silent" in args else ""
    trickle = args[args.index("--trickle") + 1] if "--trickle" in args else ""
    endless_listing = "--endless-listing" in args
    stor_delay = int(args[args.index("--stor-delay-ms") + 1]) / 1000.0 if "--stor-delay-ms" in args else 0.0
    tls_cert = args[args.index("--tls") + 1] if "--tls" in args else ""
    max_connections = int(args[args.index("--max-connections") + 1]) if "--max-connections" in args else 0
    base = FTPHandler
    if tls_cert:
        from pyftpdlib.handlers import TLS_FTPHandler

        make_certificate(tls_cert)
        base = TLS_FTPHandler

    authorizer = DummyAuthorizer()
    for name, password, perm in USERS:
        authorizer.add_user(name, password, root, perm=perm)

    class StallingDTPHandler(DTPHandler):
        def handle_read(self):
            # Take one chunk, then stop reading: the client's sending stalls.
            DTPHandler.handle_read(self)
            self.ioloop.unregister(self._fileno)

        handle_read_event = handle_read

    class TricklingDTPHandler(ThrottledDTPHandler):
        read_limit = 256
        write_limit = 256

    class EndlessListing:
        # A producer for the data channel: one listing line per call, for ever.
        def __init__(self):
            self.count = 0

        def more(self):
            self.count += 1
            return ("-rw-r--r--   1 owner    group           1 Mar 05  2024 file%09d.jpg\r\n"
                    % self.count).encode("ascii")

    class TestHandler(base):
        stor_refusals_left = 1 if refuse_stor_once else 0

        def handle(self):
            if silent == "greeting":
                return
            base.handle(self)

        def pre_process_command(self, line, cmd, arg):
            self.answering = cmd
            if silent == "after-login" and self.authenticated:
                return
            base.pre_process_command(self, line, cmd, arg)

        def respond(self, resp, logfun=None):
            if trickle != "replies" or not self.authenticated or getattr(self, "answering", "") == "PWD":
                return base.respond(self, resp)
            self._last_response = resp
            for i, ch in enumerate(resp + "\r\n"):
                self.call_later(0.25 * (i + 1), self.push, ch)

        def ftp_LIST(self, path):
            if not endless_listing:
                return base.ftp_LIST(self, path)
            self.push_dtp_data(EndlessListing(), isproducer=True, cmd="LIST")
            return path

        def ftp_PROT(self, line):
            if refuse_prot:
                self.respond("534 Protected data connections are not allowed.")
                return
            base.ftp_PROT(self, line)

        def ftp_STOR(self, file, mode="w"):
            if TestHandler.stor_refusals_left > 0:
                TestHandler.stor_refusals_left -= 1
                self.respond("451 Transfer refused for this once.")
                return None
            if stor_delay > 0:
                self.call_later(stor_delay, base.ftp_STOR, self, file, mode)
                return file
            return base.ftp_STOR(self, file, mode)

    TestHandler.authorizer = authorizer
    if tls_cert:
        from pyftpdlib.handlers import TLS_DTPHandler

        class EarlyTlsDTPHandler(TLS_DTPHandler):
            # libcurl starts TLS on a data connection before it sends the command that uses
            # it; pyftpdlib takes anything read before the command for a closed connection.
            def readable(self):
                if not self.receive and not self._initialized:
                    return self._ssl_accepting or self._ssl_want_read
                return TLS_DTPHandler.readable(self)

        TestHandler.dtp_handler = EarlyTlsDTPHandler
        TestHandler.certfile = tls_cert
        TestHandler.keyfile = tls_cert + ".key"
        TestHandler.tls_control_required = True
        TestHandler.tls_data_required = True
    TestHandler.auth_failed_timeout = 0.1
    TestHandler.passive_ports = None
    if silent == "transfer":
        TestHandler.dtp_handler = StallingDTPHandler
    elif trickle == "data":
        TestHandler.dtp_handler = TricklingDTPHandler

    server = FTPServer(("127.0.0.1", 0), TestHandler)
    if max_connections > 0:
        server.max_cons_per_ip = max_connections
    print(server.address[1], flush=True)

    def end_with_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=end_with_stdin, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
