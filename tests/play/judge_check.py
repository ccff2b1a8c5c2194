#!/usr/bin/env python3
"""Holds the client's judge against the table server's own scoring: every
win that a server event log records is scored again by judgetool.exe (the
client's judge, official fans only, the fan lists the server sent), and
the total must agree, the fans with the server's reading of the hand or
another reading that scores the same.

  judge_check.py <bin dir> <events.jsonl>...

Exit 0 when every win agrees (or there is none), 1 on a disagreement, with
the hand and both verdicts printed, 2 when the check cannot run.
"""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
WINE_RUN = os.path.join(ROOT, "tools", "wine-run")
sys.path.insert(0, os.path.join(ROOT, "tests", "server"))

from tableserver import fans as F      # noqa: E402  (names of the fans)
from tableserver import tiles as T     # noqa: E402

FANS_LIST = 0x35104


class CheckFailed(Exception):
    """The check cannot run."""


def read_events(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def win_records(events):
    return [e["win"] for e in events if e.get("dir") == "note" and isinstance(e.get("win"), dict)]


def fan_lists(events):
    """The fans.dat the server sent the client (0x35104: version, checksum,
    then the file)."""
    for e in events:
        if e.get("dir") == "send" and e.get("id") == FANS_LIST:
            return bytes.fromhex(e["hex"])[8:]
    raise CheckFailed("the event log holds no fan lists (0x35104)")


def tool_line(record):
    melds = []
    for meld_type, codes in record["melds"]:
        melds += [meld_type] + (list(codes) + [0, 0, 0, 0])[:4]
    numbers = ([record["flags"], record["round_wind"], record["seat_wind"], record["code"],
                len(record["concealed"])] + record["concealed"] + [len(record["melds"])] + melds +
               [len(record["flowers"])] + record["flowers"])
    return "win " + " ".join("0x%X" % n for n in numbers)


def parse_verdict(line):
    """(total, {fan: count}) from judgetool's line; None for no win."""
    words = line.split()
    if not words or words[0] == "nowin":
        return None
    if words[0] != "total" or words[2] != "fans":
        raise CheckFailed("judgetool printed %r" % line)
    fans = {}
    for item in words[3:]:
        fan, count = item.split(":")
        fans[int(fan)] = int(count)
    return int(words[1]), fans


def tool_command(bin_dir):
    """judgetool.exe of a Windows build under Wine, or the native judgetool
    of a host build."""
    folder = os.path.abspath(bin_dir)
    if os.path.isfile(os.path.join(folder, "judgetool.exe")):
        return [WINE_RUN, os.path.join(folder, "judgetool.exe")]
    if os.path.isfile(os.path.join(folder, "judgetool")):
        return [os.path.join(folder, "judgetool")]
    raise CheckFailed("%s holds no judgetool (build the win64 or host preset first)" % folder)


def judge(bin_dir, fans_dat, records):
    """The judge's verdict of each record, in order."""
    with tempfile.TemporaryDirectory(prefix="kel_judge.") as work:
        with open(os.path.join(work, "fans.dat"), "wb") as f:
            f.write(fans_dat)
        with open(os.path.join(work, "wins.txt"), "w", encoding="ascii") as f:
            f.write("".join(tool_line(r) + "\n" for r in records))
        r = subprocess.run(tool_command(bin_dir) + ["fans.dat", "wins.txt"], cwd=work,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=120 + len(records) // 50)
    out = r.stdout.decode("ascii", "replace").replace("\r", "").splitlines()
    if r.returncode != 0 or len(out) != len(records):
        raise CheckFailed("judgetool exited with %d: %s" % (
            r.returncode, (r.stderr.decode("utf-8", "replace") or "\n".join(out)).strip()))
    return [parse_verdict(line) for line in out]


def describe_fans(fans):
    total = sum(F.POINTS.get(f, 0) * n for f, n in fans.items())
    return "%s (%d)" % (", ".join("%s %dx%d" % (F.NAMES.get(f, "fan %d" % f), F.POINTS.get(f, 0), n)
                                  for f, n in sorted(fans.items())), total)


def describe_hand(record):
    names = lambda codes: " ".join(T.name(c) for c in codes)
    melds = "; ".join("type %d: %s" % (t, names(codes)) for t, codes in record["melds"])
    before = list(record["concealed"])
    before.remove(record["code"])
    waits = F.waits(before, [(t, codes) for t, codes in record["melds"]])
    return ("seat %d on %s from seat %d, flags 0x%X, round wind 0x%X, seat wind 0x%X: concealed %s%s%s;"
            " the hand waited on %s"
            % (record["seat"], T.name(record["code"]), record["source"], record["flags"],
               record["round_wind"], record["seat_wind"], names(record["concealed"]),
               "; melds " + melds if melds else "",
               "; flowers " + names(record["flowers"]) if record["flowers"] else "",
               " ".join(T.name(k | 1).split("(")[0] for k in waits)))


def disagreements(records, verdicts):
    """The records whose judge's verdict is not the server's: the total must
    be the same, and the fans those of the server's reading or of another
    reading with the same total (its "also")."""
    out = []
    for record, verdict in zip(records, verdicts):
        server = ({int(f): n for f, n in record["fans"].items()}, record["total"])
        readings = [server[0]] + [{int(f): n for f, n in also.items()} for also in record.get("also", [])]
        if verdict is not None and verdict[0] == server[1] and verdict[1] in readings:
            continue
        judged = "no win" if verdict is None else "%s, total %d" % (describe_fans(verdict[1]), verdict[0])
        out.append("%s\n  server: %s, total %d\n  judge:  %s" % (
            describe_hand(record), describe_fans(server[0]), server[1], judged))
    return out


def check(bin_dir, events_path, say=print):
    """Checks one event log; returns the disagreements (empty: all agree)."""
    events = read_events(events_path)
    records = win_records(events)
    if not records:
        return []
    verdicts = judge(bin_dir, fan_lists(events), records)
    found = disagreements(records, verdicts)
    say("judge check: %d win(s) in %s, %d disagreement(s)" % (len(records), events_path, len(found)))
    for text in found:
        say("JUDGE DISAGREES: " + text)
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip())
        return 2
    failed = False
    for path in sys.argv[2:]:
        try:
            failed = bool(check(sys.argv[1], path)) or failed
        except (OSError, ValueError, CheckFailed, subprocess.TimeoutExpired) as e:
            print("judge check: cannot check %s: %s" % (path, e))
            return 2
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
