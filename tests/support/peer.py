"""What the tests' scripted peers share: the message frame, blocking reads
of it, a port nobody listens on, and running the test program beside the
peers.

A peer script is run as

    SCRIPT -- PROGRAM [ARGS...]

starts its servers on 127.0.0.1, passes their ports to PROGRAM in the
environment, runs it with a time limit and exits with its exit code.
"""

import socket
import struct
import subprocess
import sys

BIT_CODE = 0x80000000


def log(*args):
    print("peer:", *args, file=sys.stderr, flush=True)


def frame(fid, body=b"", code=0):
    """Little-endian u32 id, u32 body length, u32 code when bit 31 of the id
    is set, then the body."""
    head = struct.pack("<II", fid, len(body))
    if fid & BIT_CODE:
        head += struct.pack("<I", code)
    return head + body


def read_exactly(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            raise ConnectionError("closed")
        data += chunk
    return data


def read_frame(sock):
    """(id, code, the frame's raw bytes, body) of the next frame."""
    head = read_exactly(sock, 8)
    fid, length = struct.unpack("<II", head)
    code = 0
    if fid & BIT_CODE:
        code, = struct.unpack("<I", read_exactly(sock, 4))
        head += struct.pack("<I", code)
    body = read_exactly(sock, length)
    return fid, code, head + body, body


def closed_port():
    """A port of 127.0.0.1 on which nobody listens."""
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def program(argv, usage):
    """The program and its arguments after "--", or None (with the usage
    printed) when there is none."""
    if "--" not in argv:
        print(usage, file=sys.stderr)
        return None
    return argv[argv.index("--") + 1:]


def run_program(cmd, env, timeout=240):
    """Runs the test program; its exit code, 1 when it ran out of time."""
    try:
        return subprocess.run(cmd, env=env, timeout=timeout).returncode
    except subprocess.TimeoutExpired:
        log("test program timed out")
        return 1
