#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/.

Seeds (seed_*) are small valid examples of each input; the fuzzer mutates
from them. Reproducers (repro_*) are the smallest inputs of faults found;
every run of a target replays them first.

    tests/fuzz/make_seeds.py
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def u32(v):
    return struct.pack("<I", v)


def frame(msg_id, body, code=None):
    head = u32(msg_id) + u32(len(body))
    if msg_id & 0x80000000:
        head += u32(code or 0)
    return head + body


def gif(width, height):
    screen = struct.pack("<HHBBB", width, height, 0x80, 0, 0)
    table = bytes([0, 0, 0, 255, 255, 255])
    control = bytes([0x21, 0xF9, 4, 0x09, 10, 0, 1, 0])
    image = b"," + struct.pack("<HHHHB", 0, 0, 1, 1, 0)
    lzw = bytes([2, 2, 0x4C, 0x01, 0])
    return b"GIF89a" + screen + table + control + image + lzw + b";"


def bmp(width, height):
    row = (width * 3 + 3) & ~3
    pixels = bytes(row * height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0)
    head = b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return head + info + pixels


def ico():
    image = bmp(1, 1)[14:]
    entry = struct.pack("<BBBBHHII", 1, 1, 0, 0, 1, 24, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


def start_args():
    args = ["2", "user", "nick", "login", "7", "game", "127.0.0.1", "9000", "kept",
            "127.0.0.1", "9001", "chat", "12"]
    return "\0".join(args).encode()


def start_block():
    block = bytearray(496)
    struct.pack_into("<i", block, 0, 3)
    block[4:8] = b"user"
    return bytes(block)


def package_tree():
    return (b"\x00sub\x00" + b"\x01a.txt\x00" + u32(3) + b"abc" + b"\x02"
            + b"\x01b.ini\x00" + u32(0) + b"\x02")


def login_reply():
    record = u32(0x03A80001) + b"name".ljust(24, b"\0") + bytes(20)
    body = struct.pack("<HH", 936, 1) + record + u32(2) + b"x1" + u32(0)
    return body


def wave():
    pcm = bytes(range(16))
    fmt = struct.pack("<HHIIHH", 1, 1, 8000, 16000, 2, 16)
    body = b"WAVE" + b"fmt " + u32(len(fmt)) + fmt + b"data" + u32(len(pcm)) + pcm
    return b"RIFF" + u32(len(body)) + body


def hand_result():
    body = bytearray(2812)
    struct.pack_into("<iiii", body, 0, 0, 1, 2, 0x110)
    return b"\x08\x01" + u32(0x35108) + u32(len(body)) + bytes(body)


def judge_hand():
    # 123m 456m 789m 111s 55p as tile records (code, suit, rank), the
    # wildcard off.
    kinds = [(1, r) for r in range(1, 10)] + [(2, 1)] * 3 + [(3, 5)] * 2
    tiles = b"".join(struct.pack("<iii", s * 0x100 + r * 0x10 + i % 4, s, r) for i, (s, r) in enumerate(kinds))
    return b"\x00\x00\x00" + tiles + struct.pack("<i", 14)


# The table play's selectors (tests/fuzz/FuzzTablePlay.cpp): the index of
# a game message in its table, 50 and up the player's commands.
PLAY = {0x35112: 7, 0x35114: 9, 0x35116: 11, 0x35117: 12, 0x3511A: 15, 0x3511C: 17, 0x3511D: 18}
HAND = [0x001, 0x011, 0x021, 0x031, 0x041, 0x051, 0x061, 0x071, 0x081, 0x101, 0x111, 0x401, 0x402, 0x231]


def play_record(msg_id, words):
    body = b"".join(u32(w) for w in words)
    return bytes([PLAY[msg_id], len(body)]) + body


def table_play():
    return (b"\x00" + play_record(0x35112, [0, 5, len(HAND)] + HAND)
            + play_record(0x35114, [0, 0x1121, 0x20, 0])
            + bytes([53, 2, 40, 150])          # a click on the hand
            + play_record(0x35116, [0, 0x1121, 0x231, 0])
            + play_record(0x35116, [3, 0, 0x403, 0])
            + play_record(0x35114, [0, 0x2201, 0x02, 0])
            + play_record(0x3511A, [0, 0, 0x403, 0x401, 0x402, 0x403])
            + play_record(0x3511C, [0, 0, 0x111, 0, 1, 2, 400, 0x001, 0x011]))


def table_snapshot():
    # Only the head of a snapshot fits a record: the rest reads as too short.
    return b"\x00" + play_record(0x3511D, [4, 1, 0, 0, 0, 0, 0, 1, 0x233])


def fans_dat():
    here = os.path.join(HERE, "..", "rules", "wincheck", "WinTestSupport.h")
    with open(here, encoding="utf-8") as f:
        text = f.read()
    start = text.index('return "[Info]')
    lines = []
    for line in text[start:].splitlines():
        line = line.strip()
        if line.startswith("return "):
            line = line[len("return "):]
        if not line.startswith('"'):
            break
        lines.append(line.rstrip(";").strip('"'))
        if line.endswith(";"):
            break
    return "".join(lines).replace("\\r\\n", "\r\n").encode()


SEEDS = {
    "fuzz_frames": {
        "two_frames": b"\x04\x00" + frame(0x35101, b"\x01\x00\x00\x00abcd") + frame(0x80000201, b"", 7),
        "zipped": b"\x00\x40" + frame(0x40035101, u32(4) + zlib.compress(b"body")),
        "close": b"\x00\x01" + frame(0xFFFFFFFF, u32(1)),
    },
    "fuzz_platform_bodies": {
        "login": b"\x00" + u32(0x80000102) + login_reply(),
        "notice": b"\x01" + u32(0x8000021B) + u32(1) + b"\xb6\xcf\xcf\xdf\x00",
        "transform": b"\x02" + u32(0) + u32(1) + u32(2) + u32(2) + b"\x01\x05\x02\x03",
        "socks5": b"\x03" + bytes([5, 0, 0, 1, 127, 0, 0, 1, 0x23, 0x28]),
        "socks4": b"\x03" + bytes([0, 90, 0x23, 0x28, 127, 0, 0, 1]),
    },
    "fuzz_start_params": {
        "arguments": start_args(),
        "block": start_block(),
        # A seat that saturates to the smallest integer, then shifted.
        "repro_saturated_seat": b"-2222222222" + start_args()[1:],
    },
    "fuzz_ini_store": {
        "plain": b"\x00; comment\r\n[Skin]\r\nname=green\r\nVersion=3\r\n\r\n[Other]\r\nk = v ; note\r\n",
        "enciphered_wanted": b"\x01[A]\r\nx=1\r\n",
        # A plain first key that begins with the cipher mark.
        "repro_mark_key": b"\x00\r\n\x01\xbe\x02\xedkey=v\r\n",
    },
    "fuzz_packages": {"tree": b"\x00" + package_tree()},
    "fuzz_images": {
        "gif": b"\x00" + gif(2, 2),
        "bmp": b"\x01" + bmp(3, 2),
        "ico": b"\x02" + ico(),
        # A 16384 x 16384 screen around a 1 x 1 image.
        "repro_huge_screen": b"\x00" + gif(16384, 16384),
    },
    "fuzz_theme_layout": {
        "layout": b"\x20\x10[lMainWnd]\nrcWnd=0,0,800,600\nptLogo=10,10\n[CartoonConfig]\nUp=50,2\n"
                  b"[Font]\nFontHeight=12\nFontName=Song\n",
    },
    "fuzz_skin_values": {
        "colour": b"255,128,0",
        "hex": b"0xFF8800",
        "image": b"0,101,4,1,-1",
        "file": b"1,res\\button.bmp,4,0,0",
    },
    "fuzz_wave": {"pcm": wave()},
    "fuzz_hand_result": {"result": hand_result()},
    "fuzz_client_notices": {
        "name": u32(1) + b"playerB\0" + bytes(8),
        "wealth": u32(0) + u32(100) + u32(5) + b"text\0",
    },
    "fuzz_item_messages": {
        "seat_gifts": u32(1) + u32(2) + u32(7) + u32(30) + bytes(32),
        "packages": u32(0) + u32(1) + u32(501) + b"2030-01-01 00:00:00".ljust(32, b"\0"),
        "gift": u32(1) + u32(2) + b"receiver".ljust(20, b"\0") + u32(7) + u32(2) + u32(7) + u32(30) + bytes(32)
                + u32(0) + u32(1),
        "name": b"\xc0\xee\x81\x41",
    },
    "fuzz_judge": {"hand": judge_hand(), "fans_dat": b"\x80\x00\x00" + fans_dat()},
    "fuzz_table_play": {"hand": table_play(), "snapshot": table_snapshot()},
    "fuzz_tip_markup": {
        "markup": b"<b>bold</b> plain<br=2><font color=3 size=14>x</font><hr=50%><tab=2>t"
                  b"<img width=20 height=10><u>u</u><p align=center>c</p>",
    },
}


def main():
    for target, seeds in SEEDS.items():
        folder = os.path.join(HERE, "corpus", target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds.items():
            file_name = name if name.startswith("repro_") else "seed_" + name
            with open(os.path.join(folder, file_name), "wb") as f:
                f.write(data)


if __name__ == "__main__":
    main()
