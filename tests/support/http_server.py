#!/usr/bin/python3
# A web server on 127.0.0.1 for tests: serves a folder with Python's http.server, or with
# --silent takes connections and never answers. Prints its port once it listens, and ends
# when its standard input closes.
import functools
import http.server
import socket
import sys
import threading


def main():
    silent = "--silent" in sys.argv
    if silent:
        listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        listener.bind(("127.0.0.1", 0))
        listener.listen(16)
        held = []
        port = listener.getsockname()[1]

        def hold():
            while True:
                connection, _ = listener.accept()
                held.append(connection)  # read nothing, answer nothing

        threading.Thread(target=hold, daemon=True).start()
    else:
        handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        port = server.server_address[1]
        threading.Thread(target=server.serve_forever, daemon=True).start()
    print(port, flush=True)
    sys.stdin.read()


if __name__ == "__main__":
    main()
