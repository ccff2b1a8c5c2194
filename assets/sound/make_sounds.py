#!/usr/bin/python3
"""Synthesizes the game's sound packs: short tones and clicks as 8-bit mono
WAVE files and the ini file of each pack that names them. Deterministic:
the same output directory gets the same bytes on every run.

    make_sounds.py OUTPUT_DIR

Writes OUTPUT_DIR/sound/soundNN.ini and OUTPUT_DIR/sound/soundNN/*.wav.
Pack 00 is the base pack every lookup falls back to: table sounds, notices,
and the plain voice of tiles and claims. Pack 01 is a second voice for
tiles, claims and wins, with two variants.
"""
import math
import os
import struct
import sys
import wave

RATE = 8000

# Tile kinds: (suit, rank count). Suits 0-2 number suits, 3 winds, 4 dragons.
TILE_SUITS = [(0, 9), (1, 9), (2, 9), (3, 4), (4, 3)]
SUIT_BASE = [440.0, 523.25, 659.25, 392.0, 349.23]

# Claims and declarations (type 4): id -> (name, frequencies).
CLAIMS = {
    1: ("chi", [660, 880]),
    2: ("peng", [550, 550, 740]),
    4: ("gang", [440, 554, 659, 880]),
    8: ("ting", [880, 660]),
    64: ("flower", [1047, 1319]),
}
# Wins (type 5, by the winner's voice): id -> (name, frequencies).
WINS = {
    21: ("hu", [523, 659, 784]),
    22: ("hu_self_claim", [587, 740, 880]),
    23: ("zimo", [659, 784, 988]),
    24: ("lose", [392, 330, 262]),
    25: ("zimo_special", [523, 659, 784, 1047]),
}
# Table sounds (type 5, pack 00 only): id -> list of (file name, kind, args).
TABLE = {
    1: [("dice", "click", (6, 0.030))],
    11: [("hand_begin", "tones", ([392, 523],))],
    12: [("wall_frame", "click", (1, 0.020))],
    14: [("deal", "click", (2, 0.030))],
    15: [("discard_a", "click", (3, 0.040)), ("discard_b", "click", (4, 0.040))],
    17: [("start_play", "tones", ([523, 784],))],
    19: [("walls_built", "tones", ([330, 440, 523],))],
}
# Notices (type 6, pack 00 only): id -> (name, frequencies).
NOTICES = {
    31: ("hurry", [1200, 0, 1200]),
    32: ("end_win_discard", [523, 659, 784, 1047]),
    33: ("end_other_self", [440, 392]),
    34: ("end_drawn", [330, 330]),
    35: ("end_win_self", [659, 784, 1047, 1319]),
    36: ("end_other_win", [440, 349]),
    37: ("table_start", [392, 523, 659]),
    38: ("trustee_on", [700, 500]),
    39: ("trustee_off", [500, 700]),
    40: ("end_supplied", [349, 294, 262]),
}


PHRASES = [
    (1, "大家好，很高兴见到各位！", [523, 659, 784]),
    (1, "又见面了，今天手气如何？", [523, 587, 659]),
    (2, "快点出牌吧，茶都凉了。", [784, 698, 659]),
    (2, "想好了没有？大家等着呢。", [698, 659, 587]),
    (3, "这手牌打得真漂亮！", [659, 784, 1047]),
    (3, "高手啊，佩服佩服！", [587, 740, 880]),
    (4, "这把该轮到我胡了吧？", [440, 523, 440]),
    (4, "别看了，我可没听牌。", [392, 440, 392]),
    (5, "不好意思，我先走一步。", [659, 523, 392]),
    (5, "下次再约，大家再见！", [784, 659, 523]),
]


def envelope(i, n):
    attack = max(1, n // 20)
    if i < attack:
        return i / attack
    return max(0.0, 1.0 - (i - attack) / max(1, n - attack))


def tone(freq, seconds, shape="sine", volume=0.6):
    n = int(RATE * seconds)
    out = []
    for i in range(n):
        if freq <= 0:
            out.append(0.0)
            continue
        phase = (i * freq / RATE) % 1.0
        if shape == "square":
            v = 1.0 if phase < 0.5 else -1.0
            v *= 0.5
        else:
            v = math.sin(2 * math.pi * phase)
        out.append(v * volume * envelope(i, n))
    return out


def tones(freqs, step=0.07, shape="sine"):
    samples = []
    for f in freqs:
        samples += tone(f, step, shape)
    return samples


def click(seed, seconds):
    # Decaying noise from a fixed linear congruential sequence.
    n = int(RATE * seconds)
    state = 12345 + seed * 7919
    out = []
    for i in range(n):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        v = ((state >> 16) & 0xFF) / 127.5 - 1.0
        out.append(v * 0.7 * (1.0 - i / n) ** 2)
    return out


def write_wav(path, samples):
    data = bytes(max(0, min(255, int(round(128 + s * 127)))) for s in samples)
    with open(path, "wb") as f:
        w = wave.open(f, "wb")
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(data)
        w.close()


class Pack:
    def __init__(self, root, number):
        self.number = number
        self.folder = os.path.join(root, "sound%02d" % number)
        self.ini = os.path.join(root, "sound%02d.ini" % number)
        self.sections = {}
        os.makedirs(self.folder, exist_ok=True)

    def add_value(self, section, key, value):
        self.sections.setdefault(section, []).append((key, value))

    def add(self, section, key, names, samples_list):
        for name, samples in zip(names, samples_list):
            write_wav(os.path.join(self.folder, name), samples)
        self.sections.setdefault(section, []).append((key, ", ".join(names)))

    def save(self):
        lines = []
        for section in sorted(self.sections):
            lines.append("[%s]" % section)
            for key, value in self.sections[section]:
                lines.append("%s=%s" % (key, value))
            lines.append("")
        with open(self.ini, "wb") as f:
            f.write("\r\n".join(lines).encode("gbk"))


def tile_sections():
    for suit, ranks in TILE_SUITS:
        for rank in range(ranks):
            kind = suit * 0x100 + rank * 0x10
            freq = SUIT_BASE[suit] * 2 ** (rank / 12.0)
            yield "02-%03X" % kind, "t%03X" % kind, freq


def key(variant):
    return "Sound" if variant is None else "Sound%d" % variant


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_sounds.py OUTPUT_DIR")
    root = os.path.join(sys.argv[1], "sound")
    base = Pack(root, 0)
    second = Pack(root, 1)

    # Tiles: pack 00 a plain voice and variant 1; pack 01 variants 0 and 1.
    for section, stem, freq in tile_sections():
        base.add(section, key(None), [stem + ".wav"], [tone(freq, 0.10)])
        base.add(section, key(1), [stem + "_1.wav"], [tone(freq / 2, 0.10, "square")])
        second.add(section, key(0), [stem + ".wav"], [tone(freq * 1.5, 0.09)])
        second.add(section, key(1), [stem + "_1.wav"], [tone(freq * 0.75, 0.09, "square")])

    for number, (name, freqs) in sorted(CLAIMS.items()):
        section = "04-%03d" % number
        base.add(section, key(None), [name + ".wav"], [tones(freqs)])
        base.add(section, key(1), [name + "_1.wav"], [tones([f / 2 for f in freqs], shape="square")])
        second.add(section, key(0), [name + ".wav"], [tones([f * 1.25 for f in freqs], 0.06)])
        second.add(section, key(1), [name + "_1.wav"], [tones([f * 0.6 for f in freqs], 0.06, "square")])

    for number, (name, freqs) in sorted(WINS.items()):
        section = "05-%03d" % number
        base.add(section, key(None), [name + ".wav"], [tones(freqs, 0.09)])
        second.add(section, key(0), [name + ".wav"], [tones([f * 1.25 for f in freqs], 0.08)])
        second.add(section, key(1), [name + "_1.wav"], [tones([f * 0.6 for f in freqs], 0.08, "square")])

    for number, files in sorted(TABLE.items()):
        names = []
        samples = []
        for name, kind, args in files:
            names.append(name + ".wav")
            samples.append(click(*args) if kind == "click" else tones(*args))
        base.add("05-%03d" % number, key(None), names, samples)

    for number, (name, freqs) in sorted(NOTICES.items()):
        base.add("06-%03d" % number, key(None), [name + ".wav"], [tones(freqs, 0.08)])

    # Spoken table phrases, "01-<index>" from 10001: the chooser's text, its
    # category (1..5) and the sound the table plays for it.
    for offset, (kind, text, freqs) in enumerate(PHRASES):
        section = "01-%d" % (10001 + offset)
        base.add(section, key(None), ["phrase%02d.wav" % offset], [tones(freqs, 0.08)])
        base.add_value(section, "Text", text)
        base.add_value(section, "Type", str(kind))

    base.save()
    second.save()


if __name__ == "__main__":
    main()
