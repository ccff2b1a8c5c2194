#!/usr/bin/env python3
"""Peers of the relay tests, all listening on 127.0.0.1.

    peers.py -- PROGRAM [ARGS...]

starts them, passes their ports to PROGRAM in the environment and exits
with its exit code:

KEL_RELAY_GAME_PORT   game server. Echoes 0x110 frames unchanged. Answers
                      the query 0x35150 with 0x80035150 whose body lists
                      the frames this connection received before it, one
                      "id:hexbody" per line, and the number of connections
                      served so far ("conns=N").
KEL_RELAY_SOCKS_PORT  the relay: SOCKS 5 with user "kelmora", password
                      "relay"; connects to the requested address or name
                      and port, then forwards both ways. Each request is
                      appended to the file named by KEL_RELAY_LOG as
                      "user host port" before the reply is sent.
KEL_RELAY_BAD_PORT    a relay that refuses every authentication method.
KEL_RELAY_MUTE_PORT   a relay that reads the greeting and never answers.
KEL_RELAY_REG_PORT    registration server: answers 0x65B by its user name,
                      "refuse" with code 3, "close" by closing, anything
                      else with code 1, the number of requests served so
                      far and the text "ticket:" + the request's text.
KEL_RELAY_CLOSED_PORT a port on which nobody listens.
KEL_RELAY_TABLE_PORT  the table server of tests/server (one connection).
"""

import os
import socket
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading

from peer import closed_port, frame, log, program, read_exactly, read_frame, run_program

ECHO = 0x110
QUERY = 0x35150
REGISTER = 0x65B

lock = threading.Lock()
counters = {"game_conns": 0, "registrations": 0}


class Game(socketserver.BaseRequestHandler):
    def handle(self):
        with lock:
            counters["game_conns"] += 1
        seen = []
        try:
            while True:
                fid, code, raw, body = read_frame(self.request)
                if fid == ECHO:
                    self.request.sendall(raw)
                elif fid == QUERY:
                    with lock:
                        conns = counters["game_conns"]
                    text = "".join("0x%X:%s\n" % (i, b.hex()) for i, b in seen) + "conns=%d\n" % conns
                    self.request.sendall(frame(0x80000000 | QUERY, text.encode()))
                seen.append((fid, body))
        except (ConnectionError, OSError):
            pass


def pipe(src, dst):
    try:
        while True:
            data = src.recv(65536)
            if not data:
                break
            dst.sendall(data)
    except OSError:
        pass
    for s in (src, dst):
        try:
            s.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass


class Relay(socketserver.BaseRequestHandler):
    def handle(self):
        s = self.request
        try:
            ver, n = read_exactly(s, 2)
            methods = read_exactly(s, n)
            if ver != 5 or 2 not in methods:
                s.sendall(b"\x05\xff")
                return
            s.sendall(b"\x05\x02")
            read_exactly(s, 1)
            user = read_exactly(s, read_exactly(s, 1)[0]).decode("latin-1")
            password = read_exactly(s, read_exactly(s, 1)[0]).decode("latin-1")
            if (user, password) != ("kelmora", "relay"):
                s.sendall(b"\x01\x01")
                return
            s.sendall(b"\x01\x00")
            ver, cmd, _, atyp = read_exactly(s, 4)
            if atyp == 1:
                host = socket.inet_ntoa(read_exactly(s, 4))
            elif atyp == 3:
                host = read_exactly(s, read_exactly(s, 1)[0]).decode("latin-1")
            else:
                return
            port, = struct.unpack(">H", read_exactly(s, 2))
            with open(os.environ["KEL_RELAY_LOG"], "a") as f:
                f.write("%s %s %d\n" % (user, host, port))
            try:
                target = socket.create_connection((host, port), timeout=5)
                target.settimeout(None)
            except OSError:
                s.sendall(b"\x05\x05\x00\x01" + bytes(6))
                return
            s.sendall(b"\x05\x00\x00\x01\x7f\x00\x00\x01" + struct.pack(">H", port))
            t = threading.Thread(target=pipe, args=(target, s), daemon=True)
            t.start()
            pipe(s, target)
            t.join()
        except (ConnectionError, OSError):
            pass


class BadRelay(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            ver, n = read_exactly(self.request, 2)
            read_exactly(self.request, n)
            self.request.sendall(b"\x05\xff")
        except (ConnectionError, OSError):
            pass


class MuteRelay(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            while self.request.recv(256):
                pass
        except OSError:
            pass


class Register(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            fid, code, raw, body = read_frame(self.request)
            if fid != REGISTER or len(body) != 148:
                log("unexpected registration frame 0x%X of %d bytes" % (fid, len(body)))
                return
            user = body[:20].split(b"\0")[0]
            text = body[20:].split(b"\0")[0]
            with lock:
                counters["registrations"] += 1
                served = counters["registrations"]
            if user == b"refuse":
                self.request.sendall(frame(0x80000000 | REGISTER, b"", 3))
            elif user == b"close":
                return
            else:
                reply = struct.pack("<I", served) + b"ticket:" + text + b"\0"
                self.request.sendall(frame(0x80000000 | REGISTER, reply, 1))
            read_exactly(self.request, 1)
        except (ConnectionError, OSError):
            pass


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    cmd = program(sys.argv, __doc__)
    if cmd is None:
        return 2
    env = dict(os.environ)
    for key, handler in (("GAME", Game), ("SOCKS", Relay), ("BAD", BadRelay), ("MUTE", MuteRelay),
                         ("REG", Register)):
        server = Server(("127.0.0.1", 0), handler)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        env["KEL_RELAY_%s_PORT" % key] = str(server.server_address[1])
    env["KEL_RELAY_CLOSED_PORT"] = str(closed_port())
    server_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "server")
    table = subprocess.Popen([sys.executable, "-m", "tableserver", "--port", "0", "--seed", "1", "--idle", "60"],
                             cwd=server_dir, stdout=subprocess.PIPE, text=True)
    line = table.stdout.readline()
    if line.startswith("listening on 127.0.0.1:"):
        env["KEL_RELAY_TABLE_PORT"] = line.rsplit(":", 1)[1].strip()
    else:
        log("table server did not start: %r" % line)
    with tempfile.TemporaryDirectory() as tmp:
        env["KEL_RELAY_LOG"] = os.path.join(tmp, "relay.log")
        os.environ["KEL_RELAY_LOG"] = env["KEL_RELAY_LOG"]
        open(env["KEL_RELAY_LOG"], "w").close()
        try:
            return run_program(cmd, env)
        finally:
            table.kill()
            table.wait()


if __name__ == "__main__":
    sys.exit(main())
