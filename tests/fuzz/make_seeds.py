#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/.

Seeds (seed_*) are small valid examples of each input; the fuzzer mutates
from them. Reproducers (repro_*) are the smallest inputs of faults found;
every run of a target replays them first.

    tests/fuzz/make_seeds.py
"""
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
# The table server's own body builders: the seeds of the server's messages
# are the bodies it really sends.
sys.path.insert(0, os.path.join(HERE, "..", "server"))
from tableserver import items, layouts  # noqa: E402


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


def server_bodies():
    """The seeds of fuzz_server_bodies: its selector byte, then the body."""
    L = layouts
    players = [(0, "east", "东风", 0), (2, "west", "西风", 5)]
    fans = [(1, 0, 1230768000, "大四喜"), (2, 88, 1230768000, "")]
    return {
        "player_list": b"\x00" + L.player_info_body(players),
        "own_seat": b"\x01" + L.pack(L.OWN_SEAT, seat=2),
        "table_state": b"\x01" + L.table_state_body(0, [1, 0, 1, 0], [1, 1, 1, 0]),
        "seat_changed": b"\x02\x01" + L.seat_changed_body(1, 0, "换座成功"),
        "seat_ready": b"\x03" + L.pack(L.SEAT_READY, seat=1, banker=2, round0=1, next0=3),
        "win_show": b"\x03" + L.win_show_body(1, 3, 0x231, 0x21, 2, [0x111, 0x112], 1500),
        "game_ui": b"\x04" + L.pack(L.GAME_UI, sub=18) + b"http://a.example/x\0",
        "mood": b"\x05" + L.pack(L.MOOD, seat=1, show=1, mood=1, text="south的心情"),
        "flora": b"\x05" + L.pack(L.FLORA, seat=3, level=5, health=40, maximum=100, text="花", animate=1),
        "chat": b"\x06" + "[east]：收到 你好".encode("gbk"),
        "award": b"\x07" + L.words(0xFFFFFFFF, 1, 2, 3, 0),
        "charge": b"\x08" + L.words(10, 20) + struct.pack("<4H", 5, 6, 1, 1) + "充值".encode("gbk") + b"\0\x89PNG",
        "item_reply": b"\x09" + frame(items.ITEM_REPLY, items.reply_body(7, 99, "east", [(1, 1), (3, 2)],
                                                                     texts=["选座", "选牌"], seconds=10), 1),
        "high_fans": b"\x0a" + L.high_fan_body(2, fans),
        "advert": b"\x0b" + frame(L.RESULT_ADVERT, L.advert_body(5, "a.htm", "b.htm", "c.htm", "广告", a=1, b=2,
                                                                 kind=1, seconds=30, x=10, y=20,
                                                                 type_word=0x100001)),
    }


def texts():
    """The seeds of fuzz_texts: its selector byte, then the text or record."""
    skin = (b"[Resource]\r\nResFile=ODCtrlRes.dll\r\nBitmap101=button.bmp\r\n"
            b"[Button]\r\nText=OK\r\nHeight=20\r\nTextColor=255,0,0\r\nOffset=1,2\r\n")
    faces = ("[FaceInfo]\nNum=2\nName0=熊猫\nName1=兔子\n[Face0]\nID=501\nNum=2\nName=panda\n"
             "[Face1]\nID=502\nNum=1\nName=rabbit\n").encode("gbk")
    melds = layouts.meld_record([0x111, 0x121, 0x131], layouts.MELD_CHOW) + bytes(4)
    hand = b"".join(layouts.tile_record(c) for c in [0x211, 0x212, 0x213, 0x311, 0x312])
    notice = "房间".encode("gbk").ljust(32, b"\0") + u32(7) + u32(0)
    return {
        "skin": b"\x00\x01" + skin,
        "markup": b"\x01<TD>cell</TD><font color=#FF0000>red</font><br>plain",
        "cells": b"\x02\x03(-1,-1,-1,-1,-1)|(2,-1,0,7,5)ab(c)|(-1,-1,-1,-1,-1)|",
        "columns": b"\x02\x03(3,2) 120 80 60 2 0",
        "faces": b"\x03" + faces,
        "history": b"\x03" + b"10001,10005,",
        "composition": b"\x04\x02\x06" + melds + hand,
        "hypertext": b"\x05see <A href=\"http://a.example/x\">here</a>\\nwww.b.example\r\nline two",
        "mail": b'\x05"C:\\mail\\mail.exe" /compose "to"',
        "room_notice": b"\x06" + struct.pack("<Q", 0xFFF03001) + notice,
        "music": b"\x06" + struct.pack("<Q", 0x10001) + u32(0xA1B2C3) + b"C:\\g\\a.wav\0",
        "spans": b"\x07" + b"2006/1/1-2006/1/31&8:00-12:00\n2006/1/1 8:00-2006/1/2\n2024-05-09 13:45:10",
        "version": b"\x08" + b"1.2.3.4",
        "relay": b"\x09\x1b\x58" + b"a;7000;7001\nb;7002\n" + b"".join(b"%02X" % (c ^ 0x5B) for c in b"name"),
        "net_skin": b"\x0a" + b"1,Spring,pkg01,2000/1/1-2099/12/31,Pack,1.0.0.1,3",
        "path_macro": b"\x0a" + b"%ROOM%\\skin\\a.ini",
        "sound": b"\x0b" + struct.pack("<IIiII", 2, 0x111, 1, 0, 1) + b"[02-110]\r\nSound1=a.wav|b.wav\r\nSound=c.wav\r\n",
    }


def png(width, height):
    def chunk(kind, data):
        return u32be(len(data)) + kind + data + u32be(zlib.crc32(kind + data))
    raw = b"".join(b"\0" + bytes(range(width * 3)) for _ in range(height))
    head = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def u32be(v):
    return struct.pack(">I", v)


JPEG_SCRIPT = """
import io, sys
from PIL import Image
picture = Image.new("RGB", (8, 8))
for i in range(64):
    picture.putpixel((i % 8, i // 8), (i * 4, 255 - i * 4, i))
out = io.BytesIO()
picture.save(out, "JPEG", quality=75)
sys.stdout.buffer.write(out.getvalue())
"""


def jpeg():
    """A small baseline JPEG made by Pillow (the system interpreter's, as
    the generated assets are)."""
    import subprocess
    try:
        import PIL  # noqa: F401
        python = sys.executable
    except ImportError:
        python = "/usr/bin/python3"
    return subprocess.run([python, "-c", JPEG_SCRIPT], check=True, stdout=subprocess.PIPE).stdout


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
    "fuzz_server_bodies": server_bodies(),
    "fuzz_texts": texts(),
    "fuzz_codecs": {"png": png(3, 2), "jpeg": jpeg(),
                    # A PNG head claiming 30000 x 30000 pixels.
                    "repro_huge_png": png(3, 2)[:16] + struct.pack(">II", 30000, 30000) + png(3, 2)[24:]},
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
