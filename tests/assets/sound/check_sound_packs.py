#!/usr/bin/python3
"""Checks the generated sound packs: the same bytes on every run, every
request the client makes has an entry in the base pack, every named file is
a PCM WAVE that exists, and the packs stay small.

    check_sound_packs.py GENERATOR
"""
import configparser
import filecmp
import os
import subprocess
import sys
import tempfile
import wave

MAX_BYTES = 400 * 1024

# (type, id) the client asks for with the base pack's plain key.
REQUESTS = (
    [(4, i) for i in (1, 2, 4, 8, 64)]
    + [(5, i) for i in (1, 11, 12, 14, 15, 17, 19, 21, 22, 23, 24, 25)]
    + [(6, i) for i in range(31, 41)]
)
TILE_KINDS = [s * 0x100 + r * 0x10 for s, n in ((0, 9), (1, 9), (2, 9), (3, 4), (4, 3)) for r in range(n)]


def fail(text):
    print("FAIL:", text)
    sys.exit(1)


def read_pack(root, number):
    ini = configparser.ConfigParser(interpolation=None)
    ini.optionxform = str
    with open(os.path.join(root, "sound%02d.ini" % number), encoding="gbk") as f:
        ini.read_file(f)
    return ini


def same_tree(a, b):
    cmp = filecmp.dircmp(a, b)
    if cmp.left_only or cmp.right_only or cmp.diff_files or cmp.funny_files:
        return False
    for sub in cmp.common_dirs:
        if not same_tree(os.path.join(a, sub), os.path.join(b, sub)):
            return False
    _, mismatch, errors = filecmp.cmpfiles(a, b, cmp.common_files, shallow=False)
    return not mismatch and not errors


def main():
    generator = sys.argv[1]
    with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
        for out in (first, second):
            subprocess.run([sys.executable, generator, out], check=True)
        root = os.path.join(first, "sound")
        if not same_tree(root, os.path.join(second, "sound")):
            fail("two runs wrote different packs")
        total = 0
        for folder, _, files in os.walk(root):
            total += sum(os.path.getsize(os.path.join(folder, f)) for f in files)
        if total > MAX_BYTES:
            fail("the packs take %d bytes" % total)
        base = read_pack(root, 0)
        wanted = ["%02d-%03d" % r for r in REQUESTS] + ["02-%03X" % k for k in TILE_KINDS]
        for section in wanted:
            if not base.has_section(section) or not base.get(section, "Sound", fallback=""):
                fail("the base pack has no plain entry for %s" % section)
        second_pack = read_pack(root, 1)
        for number, ini in ((0, base), (1, second_pack)):
            for section in ini.sections():
                for key, value in ini.items(section):
                    if not key.lower().startswith("sound"):
                        continue
                    names = [n.strip() for n in value.split(",") if n.strip()]
                    if not names or len(names) > 12:
                        fail("%02d [%s] %s lists %d names" % (number, section, key, len(names)))
                    for name in names:
                        path = os.path.join(root, "sound%02d" % number, name)
                        try:
                            with wave.open(path, "rb") as w:
                                if w.getnframes() == 0 or w.getcomptype() != "NONE":
                                    fail("%s holds no PCM samples" % path)
                        except (OSError, wave.Error) as e:
                            fail("%s: %s" % (path, e))
        # The phrase chooser's table: from 01-10001 on without a gap, each
        # with a text and a category 1..5, every category used.
        phrases = sorted(int(sec[3:]) for sec in base.sections() if sec.startswith("01-"))
        if not phrases or phrases != list(range(10001, 10001 + len(phrases))):
            fail("the phrases are not numbered from 10001 without a gap: %s" % phrases)
        kinds = set()
        for index in phrases:
            section = "01-%d" % index
            if not base.get(section, "Text", fallback="") or not base.get(section, "Type", fallback="").isdigit():
                fail("phrase %d has no text or no type" % index)
            kinds.add(int(base.get(section, "Type")))
        if kinds != {1, 2, 3, 4, 5}:
            fail("the phrases use the categories %s" % sorted(kinds))
        print("sound packs: %d bytes, %d + %d sections" % (total, len(base.sections()), len(second_pack.sections())))


if __name__ == "__main__":
    main()
