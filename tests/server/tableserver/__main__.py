"""python3 -m tableserver --port N --seed S [--hands K] [--log FILE]"""

import argparse
import random
import sys

from . import tiles as T
from . import wall as W
from .chat import ChatServer
from .server import FAULT_KINDS, PLAY_MOVE_SECONDS, RESULT_COUNTDOWN, Config, TableServer


def main(argv=None):
    ap = argparse.ArgumentParser(prog="tableserver", description="Table server for the client's tests.")
    ap.add_argument("--port", type=int, required=True, help="port on 127.0.0.1 (0: any free port)")
    ap.add_argument("--seed", type=int, required=True, help="seed of the walls and dice")
    ap.add_argument("--hands", type=int, default=1, help="hands to play (default 1)")
    ap.add_argument("--log", help="readable log of every frame")
    ap.add_argument("--events", help="JSON-lines event log of every frame")
    ap.add_argument("--idle", type=float, default=120.0,
                    help="seconds without a client frame before the server gives up (default 120)")
    ap.add_argument("--wall", help="stacked wall of the first hand (JSON)")
    ap.add_argument("--flowers", action="store_true", help="play with flower and season tiles")
    ap.add_argument("--turn-seconds", type=int, default=0,
                    help="countdown shown with each decision (default 0: none)")
    ap.add_argument("--timeouts", type=int, default=-1,
                    help="how many of the client's countdowns may run out into trustee "
                         "(default: every one); later ones show but the server waits")
    ap.add_argument("--min-points", type=int, default=8,
                    help="points a win must reach before flowers (default 8, as official play; 0: none)")
    ap.add_argument("--fault", action="append", default=[], metavar="KIND:ID",
                    help="misbehave on purpose when sending message ID: truncate, garble, "
                         "disconnect, silent, remove, twice, restart, strayseat, baddice, "
                         "stall, withhold or longbox (repeatable)")
    ap.add_argument("--play", action="store_true",
                    help="for people: play hands until the client leaves (--hands is ignored)")
    ap.add_argument("--snapshot", type=int, default=0, metavar="DISCARDS",
                    help="the client joins the first hand after this many unclaimed discards "
                         "and gets the table snapshot (default 0: from the deal)")
    ap.add_argument("--trustee", action="store_true",
                    help="the server plays the client's seat from every deal on (time-out trustee)")
    ap.add_argument("--move-seconds", type=float, metavar="SECONDS",
                    help="the time each turn of a seat the server plays takes, a seat in trustee among "
                         "them (default %g with --play, else 0: at once)" % PLAY_MOVE_SECONDS)
    ap.add_argument("--result-seconds", type=int, default=RESULT_COUNTDOWN, metavar="SECONDS",
                    help="the result window's countdown to the next hand (default %d)" % RESULT_COUNTDOWN)
    ap.add_argument("--autoplay", type=float, default=0.0, metavar="SECONDS",
                    help="a decision the client has not made within SECONDS is made for it, "
                         "without trustee (default 0: never)")
    ap.add_argument("--moods", action="store_true",
                    help="the computer seats answer the client's mood with their own "
                         "moods and flora levels")
    ap.add_argument("--tip", nargs=4, metavar=("CAPTION", "ADDRESS", "WIDTH", "HEIGHT"),
                    help="send a tip page 0x249 once the table is set up")
    ap.add_argument("--items", action="store_true",
                    help="items on: the item list at set-up, item uses answered")
    ap.add_argument("--advert", action="store_true",
                    help="send an advert (0x205) once the table is set up")
    ap.add_argument("--chat", action="store_true",
                    help="also run the table's chat server and print its port")
    ap.add_argument("--gifts", action="store_true",
                    help="after the first deal a computer seat shows an emote and another gives "
                         "the client's seat a gift")
    ap.add_argument("--fan-helper", action="store_true",
                    help="show the client's fan calculator (0x35163) once each hand is dealt")
    ap.add_argument("--notices", action="store_true",
                    help="tell of a computer seat gone offline and back once the table is set up")
    ap.add_argument("--charge", action="store_true",
                    help="once the table is set up send a charge notice (577) with a picture; its answer "
                         "(578) carries the code the player typed")
    ap.add_argument("--no-auto-ready", action="store_true",
                    help="the table's game information leaves auto-ready (0x20) off: the client "
                         "readies when its player presses the start button")
    ap.add_argument("--no-watch-control", action="store_true",
                    help="the table's game information has word 49 at 0: nobody may watch, the "
                         "client hides its watch button")
    ap.add_argument("--seat-tip", type=int, choices=range(4), metavar="SEAT",
                    help="show the seat's tip (0x35123) once the first deal is acknowledged")
    ap.add_argument("--award", type=lambda v: int(v, 0), nargs=3, action="append", default=[],
                    metavar=("KIND", "VALUE", "AMOUNT"),
                    help="announce the hand's award (0x3510B, seat -1) once the first deal is acknowledged; "
                         "may repeat")
    ap.add_argument("--login-delay", type=float, default=0.0, metavar="SECONDS",
                    help="answer the login only after this many seconds")
    ap.add_argument("--multiple-score", type=int, nargs=5, metavar=("BASE", "S0", "S1", "S2", "S3"),
                    help="play for multiples: each seat's is BASE shifted left by its shift")
    ap.add_argument("--multiple-offer", type=int, nargs=4, metavar=("M", "C", "B", "SECONDS"),
                    help="offer the client's seat a score multiple as each hand begins (0x3510A: indexes "
                         "0..M, C the current one, base B) with a countdown of SECONDS; its first dice "
                         "throws then wait their turn (game information 0x100) and the client answers "
                         "with its choice")
    ap.add_argument("--pending-score", type=int, default=0, metavar="N",
                    help="the banker's pending score the ready notices carry")
    ap.add_argument("--game-address", metavar="URL",
                    help="send the table's web address (0x35121 with 14) once the table is set up")
    ap.add_argument("--box-after-deal", metavar="TEXT",
                    help="send a notice box (0x234) with this text in each hand once the deal is acknowledged")
    ap.add_argument("--verbose", action="store_true", help="also print the log on stderr")
    args = ap.parse_args(argv)
    if args.move_seconds is None:
        args.move_seconds = PLAY_MOVE_SECONDS if args.play else 0.0
    if args.hands < 1 or args.idle <= 0 or not 0 <= args.port < 65536 or args.autoplay < 0 or args.snapshot < 0 \
            or args.login_delay < 0 or args.move_seconds < 0 or args.result_seconds < 1 \
            or (args.multiple_offer and not (
                0 <= args.multiple_offer[0] <= 255 and 0 <= args.multiple_offer[1] <= 255
                and 0 <= args.multiple_offer[2] <= 0xFFFF and args.multiple_offer[3] >= 0)):
        ap.error("hands and the result seconds must be at least 1, idle positive, autoplay, the login delay and "
                 "the move seconds not negative and the port in 0..65535; a multiple offer takes M and C in "
                 "0..255, B in 0..65535 and SECONDS not negative")
    tip = None
    if args.tip:
        try:
            tip = (args.tip[0], args.tip[1], int(args.tip[2]), int(args.tip[3]))
        except ValueError:
            ap.error("--tip takes CAPTION ADDRESS WIDTH HEIGHT with whole numbers for the size")
    faults = []
    for text in args.fault:
        kind, _, mid = text.partition(":")
        try:
            if kind not in FAULT_KINDS:
                raise ValueError(kind)
            faults.append((kind, int(mid, 0)))
        except ValueError:
            ap.error("--fault takes KIND:ID with KIND one of %s, not %r" % (", ".join(FAULT_KINDS), text))
    rule_flags = T.RULES_WITH_FLOWERS if args.flowers else T.RULES_PLAIN
    try:
        stack = W.load_stack(args.wall) if args.wall else None
        if stack:
            W.build(rule_flags, random.Random(0), 0, stack)    # refuse a bad stack now
    except (OSError, ValueError, KeyError, TypeError) as e:
        ap.error("cannot use the stacked wall: %s" % e)
    cfg = Config(port=args.port, seed=args.seed, hands=args.hands, idle=args.idle,
                 rule_flags=rule_flags,
                 turn_seconds=args.turn_seconds, timeouts=args.timeouts, min_points=args.min_points, stack=stack,
                 text_log=args.log, json_log=args.events, echo=args.verbose, faults=faults,
                 play=args.play, trustee=args.trustee, snapshot=args.snapshot, autoplay=args.autoplay,
                 moods=args.moods, tip=tip, items=args.items, advert=args.advert,
                 gifts=args.gifts, fan_helper=args.fan_helper,
                 notices=args.notices, charge=args.charge, auto_ready=not args.no_auto_ready,
                 watch_control=not args.no_watch_control,
                 login_delay=args.login_delay, seat_tip=args.seat_tip, awards=[tuple(a) for a in args.award],
                 multiple_score=(args.multiple_score[0], args.multiple_score[1:]) if args.multiple_score else None,
                 pending_score=args.pending_score, game_address=args.game_address,
                 box_after_deal=args.box_after_deal,
                 multiple_offer=tuple(args.multiple_offer) if args.multiple_offer else None,
                 move_seconds=args.move_seconds, result_seconds=args.result_seconds)
    server = TableServer(cfg)
    try:
        port = server.listen()
    except OSError as e:
        print("cannot listen on 127.0.0.1:%d: %s" % (args.port, e), file=sys.stderr)
        return 2
    print("listening on 127.0.0.1:%d" % port, flush=True)
    if args.chat:
        chat = ChatServer(server.chat_speaker)
        chat.start()
        print("chat on 127.0.0.1:%d" % chat.port, flush=True)
    status = server.serve()
    print("table server done: %d hand(s) played, %d error(s)"
          % (server.hands_played, len(server.log.errors)), flush=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
