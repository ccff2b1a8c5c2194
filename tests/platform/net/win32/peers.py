#!/usr/bin/env python3
"""Scripted peers for the socket tests, all on 127.0.0.1.

    peers.py -- PROGRAM [ARGS...]

starts a game server, two SOCKS proxies of our own and the real SOCKS
servers (tests/support/socks_servers.py), notes a closed port, passes
their ports to PROGRAM in the environment (KEL_NET_GAME_PORT,
KEL_NET_PROXY_AUTH_PORT, KEL_NET_PROXY_OPEN_PORT, KEL_NET_CLOSED_PORT and
the KEL_SOCKS_* variables), runs it with a time limit and exits with its
exit code. What the peer scripts share is in tests/support/peer.py (on
PYTHONPATH when CTest runs it).

Game server. Frames are little-endian: u32 id, u32 body length, u32 code
when bit 31 of the id is set, then the body. The login (0x200, 108-byte
body, user name in its first 20 bytes) is answered with 0x80000200 whose
code word's low byte is the result; the user name picks the answer:
"refuse" (4), "fail" (2), "silent" (none), "badreply" (records past the
body), anything else succeeds. After the login the client drives the
server with command frames 0x35150 whose body is an ASCII command (see
COMMANDS below). Frames 0x35150-0x3517F go back to the client as results.

Proxies of our own, kept for what the real servers do not do (SOCKS 4a,
a bound address by name, refusals on cue). "auth" speaks SOCKS 4/4a and
SOCKS 5 with user "kel" and password "secret"; "open" speaks SOCKS 5
without authentication and answers with a domain-name bound address. Both connect to 127.0.0.1 for
the address 127.0.0.1 and for the name "game.test", and refuse every
other target and the port 9.
"""

import asyncio
import os
import socket
import struct
import sys
import tempfile
import threading
import zlib

from peer import closed_port, frame, log, program, run_program
from socks_servers import RealSocksServers

LOGIN = 0x200
LOGIN_REPLY = 0x80000200
COMMAND = 0x35150
RESULT = 0x35160  # results the peer reports back: 0x35160 + n


# ---------------------------------------------------------------- transforms
# Operation lists: pairs (op, operand) applied to each byte in order; the
# state counts bytes. 1 xor, 2 add, 3 sub, 4 rol, 5 ror, 6 xor state byte,
# 7 add state byte, 8 sub state byte.

def _rol(v, n):
    n &= 7
    return ((v << n) | (v >> (8 - n))) & 0xFF if n else v


def apply_ops(ops, data, state):
    out = bytearray(data)
    for i, b in enumerate(out):
        low = (state + i) & 0xFF
        for op, k in ops:
            if op == 1: b ^= k
            elif op == 2: b = (b + k) & 0xFF
            elif op == 3: b = (b - k) & 0xFF
            elif op == 4: b = _rol(b, k)
            elif op == 5: b = _rol(b, 8 - (k & 7))
            elif op == 6: b ^= low
            elif op == 7: b = (b + low) & 0xFF
            elif op == 8: b = (b - low) & 0xFF
        out[i] = b
    return bytes(out), (state + len(data)) & 0xFFFFFFFF


INVERSE = {1: 1, 2: 3, 3: 2, 4: 5, 5: 4, 6: 6, 7: 8, 8: 7}


def invert(ops):
    return [(INVERSE[op], k) for op, k in reversed(ops)]


SEND_OPS = [(1, 0x5A), (4, 3), (7, 0)]   # what the client applies when sending
RECV_OPS = [(2, 0x11), (6, 0), (5, 2)]   # what the client applies on receipt


class Conn:
    def __init__(self, reader, writer):
        self.r = reader
        self.w = writer
        self.xform = None  # (client send state, client recv state) once installed

    async def read_exactly(self, n):
        data = await self.r.readexactly(n)
        if self.xform is not None:
            # Undo the client's send transform.
            data, self.xform[0] = apply_ops(invert(SEND_OPS), data, self.xform[0])
        return data

    async def read_frame(self):
        head = await self.read_exactly(8)
        fid, length = struct.unpack("<II", head)
        code = 0
        if fid & 0x80000000:
            code, = struct.unpack("<I", await self.read_exactly(4))
        body = await self.read_exactly(length)
        return fid, code, body

    def write(self, data):
        if self.xform is not None:
            # Bytes that the client's receive transform turns back into data.
            data, self.xform[1] = apply_ops(invert(RECV_OPS), data, self.xform[1])
        self.w.write(data)

    async def send(self, data, pieces=None, pause=0.05):
        if not pieces:
            self.write(data)
            await self.w.drain()
            return
        at = 0
        for n in pieces + [len(data)]:
            chunk = data[at:at + n]
            if chunk:
                self.write(chunk)
                await self.w.drain()
                await asyncio.sleep(pause)
            at += n


def login_ok_reply():
    record = bytearray(48)
    struct.pack_into("<I", record, 0, (950 << 16) | 5)
    record[24:24 + 6] = b"rec-01"
    body = struct.pack("<HH", 1, 936) + bytes(record)
    body += struct.pack("<I", 3) + b"abc" + struct.pack("<I", 2) + b"xy"
    return frame(LOGIN_REPLY, body, 0x00000001)


async def handle_login(conn, body):
    user = body[:20].split(b"\0", 1)[0].decode("latin-1")
    seat, = struct.unpack_from("<H", body, 102)
    # Report what arrived so the test can check the login bytes.
    conn.login = body
    log("login", user, "seat", seat)
    if user == "silent":
        return True
    if user == "refuse":
        await conn.send(frame(LOGIN_REPLY, b"", 4))
    elif user == "fail":
        await conn.send(frame(LOGIN_REPLY, b"", 2))
    elif user == "badreply":
        await conn.send(frame(LOGIN_REPLY, struct.pack("<HH", 90, 936), 1))
    else:
        await conn.send(login_ok_reply())
    return True


def platform_body(name):
    """Canned platform messages by name."""
    if name == "boxreq":      # 0x230: echo 0x1234, style 0x24, countdown 0, wants input, text
        return frame(0x230, struct.pack("<IIII", 0x1234, 0x24, 0, 1) + b"question?\0")
    if name == "boxreqsecret":  # 0x230 asking a password: OK/Cancel, bit 31, countdown 7
        return frame(0x230, struct.pack("<IIII", 0x99, 0x80000001, 7, 1) + b"password?\0")
    if name == "boxreq16":
        return frame(0x230, struct.pack("<IIII", 1, 0, 0, 0))
    if name == "boxreqshort":
        return frame(0x230, b"\x01\x02\x03")
    if name == "localaddr":
        return frame(0x231)
    if name == "offline":
        return frame(0x229, b"playerB\0")
    if name == "back":
        return frame(0x22A, b"playerB\0")
    if name == "flaga":
        return frame(0x22D, struct.pack("<I", 7))
    if name == "serverbox":
        return frame(0x234, struct.pack("<III", 0, 0x40, 3) + b"hello\0")
    if name == "serverboxid":  # 0x234 by string id 29934, style 0x30, countdown 4
        return frame(0x234, struct.pack("<III", 29934, 0x30, 4) + b"\0")
    if name == "playerinfo":
        body = bytearray(44)
        body[0:8] = b"PLAYER01"
        struct.pack_into("<I", body, 40, 0xAABBCCDD)
        return frame(0x244, bytes(body))
    if name == "playerinfoshort":
        return frame(0x244, b"player01\0")
    if name == "tip":
        body = bytearray(648)
        body[0:5] = b"title"
        body[128:132] = b"tips"
        struct.pack_into("<II", body, 640, 3, 4)
        return frame(0x249, bytes(body))
    if name == "kick":
        return frame(0x80000219, b"", 0)
    if name == "trusteequit":
        return frame(0x8000021A, b"playerB\0", 0)
    if name == "trusteenotice":
        return frame(0x8000021B, struct.pack("<HBB", 0, 0, 0) + b"playerB\0", 1)
    if name == "trusteeown":     # the server put this seat in trust: kind 1, values 3 and 4
        return frame(0x8000021B, struct.pack("<HBB", 1, 3, 4) + b"player01\0", 1)
    if name == "trusteelift":    # the server lifted this seat's trustee: kind 0, values 2 and 120
        return frame(0x8000021B, struct.pack("<HBB", 0, 2, 120) + b"player01\0", 1)
    if name == "trusteekind5":   # a kind this client does not know: values 1 and 60
        return frame(0x8000021B, struct.pack("<HBB", 5, 1, 60) + b"player01\0", 1)
    if name == "trusteeanswer":  # the answer to this seat's own request, kind 0, high byte 6
        return frame(0x8000021B, struct.pack("<HBB", 0, 0, 6) + b"player01\0", 0)
    if name == "valuec":
        return frame(0x8000021C, b"", 0x77)
    if name == "scores":
        rec = bytearray(28)
        rec[0:2] = b"p1"
        struct.pack_into("<II", rec, 20, 10, 20)
        return frame(0x80000233, bytes(rec), 0)
    if name == "register":
        return frame(0x1A1, b"")
    if name == "url":
        return frame(0x225, struct.pack("<IIIIIII", 0xFFFFFFFF, 0, 0, 1, 0, 0, 0) + b"http://example.test/x\0")
    if name == "urlexe":
        return frame(0x225, struct.pack("<IIIIIII", 0xFFFFFFFF, 0, 0, 1, 0, 0, 0) + b"C:\\windows\\notepad.exe\0")
    if name == "logout":
        return frame(0x80000202, b"bye\0", 0)
    raise KeyError(name)


async def run_command(conn, cmd):
    """COMMANDS: what the client can ask of the server after the login."""
    log("command", cmd)
    if cmd == "echo":
        await conn.send(frame(COMMAND | 0x80000000, b"echo", 7))
    elif cmd == "silent":
        pass
    elif cmd == "pieces":
        await conn.send(frame(RESULT + 1, bytes(range(40))), pieces=[3, 5, 4, 10])
    elif cmd == "coalesce":
        await conn.send(frame(RESULT + 2, b"one") + frame(RESULT + 3 | 0x80000000, b"two", 3))
    elif cmd == "zip":
        data = b"compressed body " * 50
        packed = zlib.compress(data)
        await conn.send(frame(0xC0000000 | (RESULT + 4), struct.pack("<I", len(data)) + packed, 99))
    elif cmd == "zipshort":
        await conn.send(frame(0x40000000 | (RESULT + 4), b"\x01\x02\x03"))
    elif cmd == "zipbomb":
        await conn.send(frame(0x40000000 | (RESULT + 4), struct.pack("<I", 0xFFFFFFF0) + zlib.compress(b"x")))
    elif cmd == "zipgarbage":
        await conn.send(frame(0x40000000 | (RESULT + 4), struct.pack("<I", 100) + b"not zlib at all"))
    elif cmd == "huge":
        await conn.send(struct.pack("<II", RESULT + 5, 65536 - 7))
    elif cmd == "wrap":
        await conn.send(struct.pack("<III", 0x80000000 | (RESULT + 5), 0xFFFFFFF4, 0))
    elif cmd == "limit":
        await conn.send(frame(RESULT + 6, bytes(65536 - 8)))
    elif cmd == "closemid":
        await conn.send(struct.pack("<II", RESULT + 7, 100) + bytes(10))
        await asyncio.sleep(0.1)
        conn.w.close()
    elif cmd == "close":
        conn.w.close()
    elif cmd == "lastwords":
        # Frames and the close in one go: the close is reported while they
        # are still unread.
        await conn.send(frame(RESULT + 11, b"1"))
        await conn.send(frame(RESULT + 12, bytes(3000)))
        await conn.send(frame(0x80000000 | (RESULT + 13), b"3", 1))
        conn.w.close()
    elif cmd == "throw":
        await conn.send(frame(RESULT + 8, b"raise"))
    elif cmd == "transform":
        body = struct.pack("<IIII", 5, 9, len(SEND_OPS) * 2, len(RECV_OPS) * 2)
        body += bytes(b for op in SEND_OPS for b in op) + bytes(b for op in RECV_OPS for b in op)
        await conn.send(frame(0x160, body))
        conn.xform = [5, 9]
        await conn.send(frame(RESULT + 9, b"after the transform"), pieces=[3, 9])
    elif cmd == "transformbad":
        await conn.send(frame(0x160, struct.pack("<IIII", 0, 0, 100, 100) + b"\x55\x89"))
    elif cmd.startswith("serverclose:"):
        _, reason, text = cmd.split(":", 2)
        await conn.send(frame(0xFFFFFFFF, text.encode() + b"\0", int(reason)))
    elif cmd.startswith("trusteeflood:"):
        # The player's own time-out notice, many times in one go.
        notice = frame(0x8000021B, struct.pack("<HBB", 2, 0, 0) + b"player01\0", 2)
        await conn.send(notice * int(cmd.split(":", 1)[1]))
    elif cmd.startswith("platform:"):
        await conn.send(platform_body(cmd.split(":", 1)[1]))
    elif cmd == "login?":
        await conn.send(frame(RESULT + 10, conn.login))
    else:
        log("unknown command", cmd)


async def game_client(reader, writer):
    conn = Conn(reader, writer)
    conn.login = b""
    try:
        while True:
            fid, code, body = await conn.read_frame()
            if fid == LOGIN:
                await handle_login(conn, body)
            elif fid == COMMAND:
                await run_command(conn, body.decode("latin-1"))
            elif fid in (0x80000230, 0x80000231, 0x663, 0x208, 0x202, 0x201, 0x174, 0x21A):
                # Answers and reports of the client: hand them back for checking.
                await conn.send(frame(RESULT + 11, struct.pack("<II", fid, code) + body))
            else:
                log("frame 0x%X (%d bytes)" % (fid, len(body)))
    except (asyncio.IncompleteReadError, ConnectionError):
        pass
    finally:
        writer.close()


# ---------------------------------------------------------------- SOCKS

def resolve(atyp_or_name):
    if atyp_or_name in ("127.0.0.1", "game.test"):
        return "127.0.0.1"
    return None


async def pipe(reader, writer):
    try:
        while True:
            data = await reader.read(65536)
            if not data:
                break
            writer.write(data)
            await writer.drain()
    except ConnectionError:
        pass
    finally:
        writer.close()


async def relay(reader, writer, host, port):
    r2, w2 = await asyncio.open_connection(host, port)
    await asyncio.gather(pipe(reader, w2), pipe(r2, writer))


def socks_server(mode):
    async def handle(reader, writer):
        try:
            ver = (await reader.readexactly(1))[0]
            if ver == 4 and mode == "auth":
                cmd, port = struct.unpack(">BH", await reader.readexactly(3))
                ip = socket.inet_ntoa(await reader.readexactly(4))
                user = await reader.readuntil(b"\0")
                host = ip
                if ip.startswith("0.0.0.") and ip != "0.0.0.0":
                    host = (await reader.readuntil(b"\0"))[:-1].decode("latin-1")
                target = resolve(host)
                log("socks4 user", user[:-1], "to", host, port)
                if cmd != 1 or target is None or port == 9:
                    writer.write(b"\0\x5b" + bytes(6))
                    await writer.drain()
                    writer.close()
                    return
                writer.write(b"\0\x5a" + bytes(6))
                await writer.drain()
                await relay(reader, writer, target, port)
                return
            if ver != 5:
                writer.close()
                return
            n = (await reader.readexactly(1))[0]
            methods = await reader.readexactly(n)
            want = 2 if mode == "auth" else 0
            if want not in methods:
                writer.write(b"\x05\xff")
                await writer.drain()
                writer.close()
                return
            writer.write(bytes([5, want]))
            await writer.drain()
            if want == 2:
                await reader.readexactly(1)
                user = await reader.readexactly((await reader.readexactly(1))[0])
                pw = await reader.readexactly((await reader.readexactly(1))[0])
                ok = user == b"kel" and pw == b"secret"
                writer.write(b"\x01" + (b"\0" if ok else b"\x01"))
                await writer.drain()
                if not ok:
                    writer.close()
                    return
            _, cmd, _, atyp = await reader.readexactly(4)
            if atyp == 1:
                host = socket.inet_ntoa(await reader.readexactly(4))
            elif atyp == 3:
                host = (await reader.readexactly((await reader.readexactly(1))[0])).decode("latin-1")
            else:
                writer.close()
                return
            port, = struct.unpack(">H", await reader.readexactly(2))
            target = resolve(host)
            log("socks5", mode, "to", host, port)
            if mode == "open":
                bound = b"\x03" + bytes([len("proxy.bound.test")]) + b"proxy.bound.test" + b"\x04\x38"
            else:
                bound = b"\x01" + bytes(4) + b"\0\0"
            if cmd != 1 or target is None or port == 9:
                writer.write(b"\x05\x05\x00" + bound)
                await writer.drain()
                writer.close()
                return
            writer.write(b"\x05\x00\x00" + bound)
            await writer.drain()
            await relay(reader, writer, target, port)
        except (asyncio.IncompleteReadError, ConnectionError, OSError):
            writer.close()
    return handle


def main():
    cmd = program(sys.argv, __doc__)
    if cmd is None:
        return 2
    loop = asyncio.new_event_loop()
    ports = {}

    async def start():
        for key, handler in (("GAME", game_client), ("PROXY_AUTH", socks_server("auth")),
                             ("PROXY_OPEN", socks_server("open"))):
            server = await asyncio.start_server(handler, "127.0.0.1", 0)
            ports[key] = server.sockets[0].getsockname()[1]

    loop.run_until_complete(start())
    threading.Thread(target=loop.run_forever, daemon=True).start()
    env = dict(os.environ)
    for key, port in ports.items():
        env["KEL_NET_%s_PORT" % key] = str(port)
    env["KEL_NET_CLOSED_PORT"] = str(closed_port())
    with tempfile.TemporaryDirectory(prefix="kel_socks_") as workdir:
        with RealSocksServers(workdir) as socks_env:
            env.update(socks_env)
            return run_program(cmd, env)


if __name__ == "__main__":
    sys.exit(main())
