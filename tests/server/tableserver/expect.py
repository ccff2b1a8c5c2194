"""Checks on a JSON-lines event log, for shell-driven end-to-end tests:

    python3 -m tableserver.expect EVENTS [--no-errors] [--recv IDS] [--sent IDS]

--recv and --sent take comma-separated ids (0x35116,0x3511A) that must
appear in that order among the frames the server received or sent (other
frames may come between). Prints what it found; exit status 0 when every
check holds, 1 otherwise."""

import argparse
import json
import sys


def load(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def in_order(wanted, seen):
    it = iter(seen)
    return all(any(x == w for x in it) for w in wanted)


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tableserver.expect")
    ap.add_argument("events")
    ap.add_argument("--no-errors", action="store_true", help="no error entry in the log")
    ap.add_argument("--recv", default="", help="ids received, in this order")
    ap.add_argument("--sent", default="", help="ids sent, in this order")
    args = ap.parse_args(argv)
    try:
        events = load(args.events)
    except (OSError, ValueError) as e:
        print("cannot read %s: %s" % (args.events, e))
        return 1
    ok = True
    errors = [e["text"] for e in events if e.get("dir") == "error"]
    if args.no_errors and errors:
        ok = False
        for text in errors:
            print("error in the log: %s" % text)
    for direction, ids_text in (("recv", args.recv), ("send", args.sent)):
        if not ids_text:
            continue
        wanted = [int(x, 0) for x in ids_text.split(",")]
        seen = [e["id"] for e in events if e.get("dir") == direction]
        if not in_order(wanted, seen):
            ok = False
            print("%s: expected %s in order, the log has %s" % (
                direction, ", ".join("0x%X" % w for w in wanted),
                ", ".join("0x%X" % s for s in seen if s != 0x201)))
    print("event log %s: %d entries, %d error(s): %s"
          % (args.events, len(events), len(errors), "ok" if ok else "FAILED"))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
