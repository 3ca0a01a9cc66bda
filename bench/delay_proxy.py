"""A slow line on loopback: a TCP proxy that holds every chunk a fixed time in each direction.

Usage: delay_proxy.py LISTEN_PORT TARGET_PORT DELAY_MS [--ftp [COMMAND_LOG]]

Every chunk read from one side is written to the other DELAY_MS later, in order, so a
round trip through the proxy takes twice DELAY_MS more than without it. With --ftp the
proxy reads the server's replies on the control connection: each passive reply (227, 229)
is answered by a listener of the proxy's own, delayed the same way, and the reply names
that listener's port, so that the data connections cross the slow line too; each command
the client sends is appended to COMMAND_LOG (its first word, one a line) when one is named.
Prints "ready" once it listens; serves until it is killed.
"""
import asyncio
import re
import sys

HOST = "127.0.0.1"
PASV = re.compile(rb"^227 [^(]*\((\d+),(\d+),(\d+),(\d+),(\d+),(\d+)\)")
EPSV = re.compile(rb"^229 [^(]*\(\|\|\|(\d+)\|\)")


async def pump(reader, writer, delay, rewrite=None):
    """Copies reader to writer, each chunk delay seconds after it arrived."""
    loop = asyncio.get_running_loop()
    queue = asyncio.Queue()

    async def read():
        pending = b""
        while True:
            data = await reader.read(65536)
            if not data:
                break
            if rewrite is not None:
                # Replies are rewritten line by line: a reply may come in pieces.
                pending += data
                lines = pending.split(b"\n")
                pending = lines.pop()
                data = b"".join([await rewrite(line + b"\n") for line in lines])
                if not data:
                    continue
            await queue.put((loop.time() + delay, data))
        if pending:
            await queue.put((loop.time() + delay, pending))
        await queue.put((loop.time() + delay, None))

    async def write():
        while True:
            due, data = await queue.get()
            wait = due - loop.time()
            if wait > 0:
                await asyncio.sleep(wait)
            if data is None:
                break
            writer.write(data)
            await writer.drain()
        if writer.can_write_eof():
            writer.write_eof()

    try:
        await asyncio.gather(read(), write())
    except (ConnectionError, OSError):
        pass
    finally:
        writer.close()


async def relay(client_reader, client_writer, target_port, delay, ftp, command_log=None):
    try:
        server_reader, server_writer = await asyncio.open_connection(HOST, target_port)
    except OSError:
        client_writer.close()
        return
    rewrite = None
    commands = None
    if command_log:

        async def commands(line):
            with open(command_log, "ab") as log:
                log.write(line.split(b" ")[0].strip().upper() + b"\n")
            return line

    if ftp:

        async def rewrite(line):
            match = PASV.match(line)
            if match:
                port = int(match.group(5)) * 256 + int(match.group(6))
                own = await data_listener(port, delay)
                return b"227 Entering Passive Mode (127,0,0,1,%d,%d).\r\n" % (own // 256, own % 256)
            match = EPSV.match(line)
            if match:
                own = await data_listener(int(match.group(1)), delay)
                return b"229 Entering Extended Passive Mode (|||%d|)\r\n" % own
            return line

    await asyncio.gather(
        pump(client_reader, server_writer, delay, commands),
        pump(server_reader, client_writer, delay, rewrite),
    )


async def data_listener(target_port, delay):
    """A listener for one data connection to target_port; returns its port."""
    server = None

    async def accept(reader, writer):
        server.close()
        await relay(reader, writer, target_port, delay, False)

    server = await asyncio.start_server(accept, HOST, 0)
    return server.sockets[0].getsockname()[1]


async def main():
    listen_port, target_port, delay_ms = (int(value) for value in sys.argv[1:4])
    ftp = "--ftp" in sys.argv[4:]
    command_log = sys.argv[5] if ftp and len(sys.argv) > 5 else None
    delay = delay_ms / 1000.0
    server = await asyncio.start_server(
        lambda r, w: relay(r, w, target_port, delay, ftp, command_log), HOST, listen_port
    )
    print("ready", flush=True)
    async with server:
        await server.serve_forever()


if __name__ == "__main__":
    asyncio.run(main())
