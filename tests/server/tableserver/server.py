"""The table server: one connection, one client seat (a player, or a
spectator watching a seat), three or four computer seats, and K hands."""

import random
import select
import socket
import struct
import time
from collections import Counter

from . import fansdat
from . import fans as F
from .items import CLIENT_IDS as ITEM_CLIENT_IDS, ItemDesk
from . import hands as H
from . import layouts as L
from . import snapshot as S
from . import tiles as T
from . import wall as W
from .events import EventLog
from .frame import Frame, FrameError, FrameReader, encode

PLAYERS = 4
COMPUTER_NAMES = ["电脑东", "电脑南", "电脑西", "电脑北"]
RESULT_COUNTDOWN = 15     # seconds before the result window starts the next hand (default)
WIN_SHOW_MS = 2000
MAX_REJECTS = 3           # a decision refused this often is played by the server
TURN_GRACE = 3            # seconds past a shown countdown before the server decides
# A player's trustee allowance, which every trustee notice tells its seat in
# the low and high byte of its values: the times the seat may go into
# trustee (the one told among them), and the seconds the server plays for
# it each time. The server gives the seat back when the hand ends; a seat
# that goes into trustee with no times left, or is still in it when its
# seconds are up, is asked to leave.
TRUSTEE_TIMES, TRUSTEE_SECONDS = 3, 120
# What the server's notice box says when it asks a player to leave, by the
# part of the allowance used up: the client leaves once the hand's result
# is on screen.
LEAVE_TIMES = "您的托管次数已用完,系统请您退出!"
LEAVE_SECONDS = "您托管的时间已用完,系统请您退出!"
# The time a seat the server plays takes over each turn at a player's
# table (--play), as a person at the table would.
PLAY_MOVE_SECONDS = 1.0
WIN_KIND_SELF, WIN_KIND_DISCARD = 1, 3


DECISIONS = (L.DISCARD, L.WIN, L.GANG, L.FLOWER, L.PASS, L.LISTEN, L.CHI, L.PENG)


class ClientGone(Exception):
    """The client disconnected, sent a bad frame or stopped answering."""


class FaultDone(Exception):
    """An injected fault ended the session as planned."""


FAULT_KINDS = ("disconnect", "silent", "truncate", "garble", "remove", "twice", "restart", "strayseat",
               "baddice", "stall", "withhold", "longbox")

# The long question of the "longbox" fault: 80 short lines and a field.
LONG_BOX_ECHO = 0x230B0
LONG_BOX_TEXT = "".join("第%d行\n" % i for i in range(1, 81)) + "请回答"
# The body bytes of a "stall" frame that are sent before the silence.
STALL_BODY_BYTES = 6


class ServerPlays(Exception):
    """The seat went into time-out trustee: the server decides for it."""


class AutoPlays(ServerPlays):
    """The client let an autoplay delay pass: the server makes this one
    decision for it without putting the seat in trustee."""


# What the client may send about emotes, gifts and props at any time.
GIFT_REQUESTS = (L.REQ_FACE, L.FACE_PACKAGES_REQUEST, L.FACE_PACKAGES_EXPIRED, L.GIFT_USE, L.PROP_USE,
                 L.PACKAGE_GIFT)
# The shop's gift prices, and the face packages every user owns here.
# The charge notice's a, b, c, d, e and flag, and its picture's colour.
CHARGE_VALUES = (300, 200, 50, 40, 10, 1)
CHARGE_PICTURE = (0, 0, 255)
GIFT_PRICES = {1: 10, 2: 20, 3: 30, 70000: 100}
FACE_PACKAGES = [(501, "2099-12-31 23:59:59")]


class Config:
    def __init__(self, port=0, seed=1, hands=1, idle=120.0, rule_flags=T.RULES_PLAIN,
                 turn_seconds=0, timeouts=-1, min_points=8, stack=None, text_log=None, json_log=None,
                 echo=False, faults=(), play=False, trustee=False, autoplay=0.0, moods=False,
                 tip=None, items=False, advert=False, snapshot=0, gifts=False, fan_helper=False,
                 notices=False, charge=False, auto_ready=True, watch_control=True, login_delay=0.0, seat_tip=None,
                 awards=(), multiple_score=None, pending_score=0, game_address=None, box_after_deal=None,
                 multiple_offer=None, move_seconds=0.0, trustee_times=TRUSTEE_TIMES,
                 trustee_seconds=TRUSTEE_SECONDS, result_seconds=RESULT_COUNTDOWN):
        self.port = port
        # The countdown each hand's result carries, after which the result
        # window asks for the next hand by itself.
        self.result_seconds = result_seconds
        # Seconds each turn of a seat the server plays takes (computer
        # seats and a seat in trustee alike); what the client sends
        # meanwhile is read, a lift of its trustee among it. 0: at once.
        self.move_seconds = move_seconds
        # The client's trustee allowance: the times its seat may go into
        # trustee and the seconds each one lasts at most.
        self.trustee_times = trustee_times
        self.trustee_seconds = trustee_seconds
        # (m, c, b, seconds): as each hand begins the client's seat is
        # offered a score multiple (0x3510A: indexes 0..m allowed, c the
        # current one, b the base) with a countdown, and its first dice
        # throws are played one after another (game information 0x100), after
        # which the client answers with its choice; or None.
        self.multiple_offer = multiple_offer
        # A notice box (0x234, given as text) sent in each hand once the
        # client has acknowledged the deal, or None.
        self.box_after_deal = box_after_deal
        # (base, [four shifts]): the table plays for multiples (game
        # information bit 0x40) and, once set up, tells each seat's multiple
        # (0x8003510A: the base shifted left by the seat's shift); or None.
        self.multiple_score = multiple_score
        # The banker's pending score that every seat's ready notice carries.
        self.pending_score = pending_score
        # The table's own web address (game-UI command 14) sent once the
        # table is set up, or None.
        self.game_address = game_address
        # The seat whose tip (0x35123) shows once the first deal is
        # acknowledged, or None.
        self.seat_tip = seat_tip
        self.awards = awards
        # Once the table is set up the platform tells of a computer seat gone
        # offline (0x229) and back again (0x22A).
        self.notices = notices
        # Once the table is set up the platform sends a charge notice (577)
        # with a picture, which asks the player for the code it shows.
        self.charge = charge
        # The client joins the first hand after this many discards without
        # a claim (0: from the deal): the server plays every seat until then
        # with nothing sent, then sends the table snapshot (and a watcher
        # the watched hand). A player's seat stays with the server.
        self.snapshot = snapshot
        # (caption, address, width, height) of a tip page sent once the
        # table is set up, or None.
        self.tip = tip
        # After the first deal a computer seat shows an emote and another
        # gives the client's seat a gift.
        self.gifts = gifts
        # The fan calculator is shown (0x35163) once each hand is dealt, as
        # the platform shows it when the player takes it up.
        self.fan_helper = fan_helper
        # The game information asks the client to ready at once (0x20);
        # without it the player readies with the start button.
        self.auto_ready = auto_ready
        # The game information keeps the client's watch button (word 49
        # non-zero); without it the table is closed to watchers.
        self.watch_control = watch_control
        # Seconds the login answer waits, as a busy server's would.
        self.login_delay = login_delay
        self.seed = seed
        # The computer seats answer the client's first mood with moods of
        # their own (shown in their bubbles), and with their flora levels
        # once the deal is acknowledged.
        self.moods = moods
        # The platform sends an advert for the table once it is set up.
        self.advert = advert
        self.hands = hands
        self.idle = idle
        self.rule_flags = rule_flags
        self.turn_seconds = turn_seconds
        # How many of those countdowns may run out into trustee (negative:
        # every one); after them the server waits for the client however
        # long the countdown shows.
        self.timeouts = timeouts
        # A win must score this many points before flowers: the computer
        # seats declare no smaller one and the client's is refused.
        self.min_points = min_points
        self.stack = stack
        self.text_log = text_log
        self.json_log = json_log
        self.echo = echo
        # (kind, message id): what the server does wrong on purpose when it
        # sends that id: "truncate" cuts the body to 3 bytes, "garble" sets
        # every body byte to 0xFF, "disconnect" closes the connection after
        # the frame, "silent" stops sending and reading after it until the
        # idle time-out; the hostile ones: "twice" sends the first frame of
        # that id a second time, "restart" follows its first frame with a
        # game object for nine players, "strayseat" follows its first frame
        # with a discard of seat 7, "baddice" sends each frame of that id
        # after a copy with 99 in its dice total (body word 1); "stall"
        # sends only the header and the first 6 body bytes of the first
        # frame of that id and then nothing until the idle time-out,
        # "withhold" sends nothing from the first frame of that id on (a
        # login never answered, with 0x80000200), and "longbox" follows the
        # first frame of that id with a question box 0x230 of 80 short lines
        # and a field.
        self.faults = list(faults)
        # Play mode, for people: hands go on until the client leaves, and
        # leaving is no fault.
        self.play = play
        # The client's seat is played by the server from every deal on, as
        # after a time-out; the client only watches and acknowledges.
        self.trustee = trustee
        # Seconds after which a decision of the client's seat that the
        # client has not made is made by the server for this turn only (0:
        # never). The seat is not marked trustee, so the client plays on as
        # a player: its result window starts the next hand.
        self.autoplay = autoplay
        # Items are on: the item switch and list at set-up, and item uses
        # answered (tableserver.items).
        self.items = items


class Seat:
    def __init__(self, index, user, nick, computer):
        self.index = index
        self.user = user
        self.nick = nick
        self.computer = computer
        self.total = 0
        # The seat's level, one more with each hand it wins; the results carry it.
        self.level = 0
        self.trustee = 0          # 0 none, 1 asked by the player, 2 by time-out
        self.trustee_since = 0.0  # when the server took the seat over
        self.played_once = False  # the server makes this one turn for the seat
        self.new_hand()

    def new_hand(self):
        self.hand = []
        self.melds = []           # (meld type, codes)
        self.claimed = {}         # meld index: (claimed code, seat it came from)
        self.flowers = []
        self.discards = []
        self.last_drawn = None
        self.after_kong = False
        self.listen = 0           # 1 or 2 once a ready hand is declared

    @property
    def server_plays(self):
        return self.computer or self.trustee in (1, 2) or self.played_once


class Outcome:
    def __init__(self, winner=None, source=None, code=0, shape=0, groups=(), counts=None,
                 total=0, flags=0, concealed=()):
        self.winner = winner
        self.source = source
        self.code = code
        self.shape = shape
        self.groups = list(groups)
        self.counts = counts or {}
        self.total = total
        self.flags = flags
        self.concealed = list(concealed)


class TableServer:
    def __init__(self, config):
        self.cfg = config
        self.timeouts_left = config.timeouts
        # The times the client's seat may still go into trustee; and whether
        # the client was asked to leave (its allowance used up) or left its
        # seat to the server (0x21A): either ends the session as planned.
        self.trustee_left = config.trustee_times
        # Whether the server played the client's seat in this hand: a
        # decision that crossed the trustee notice may still come.
        self.played_in_hand = False
        self.asked_to_leave = False
        self.left_seat = False
        self.log = EventLog(config.text_log, config.json_log, config.echo)
        self.rng = random.Random(config.seed)
        self.listener = None
        self.conn = None
        self.reader = FrameReader()
        self.kept = []            # frames read ahead, for the wait that expects them
        self.last_heard = time.monotonic()
        self.state_seq = 0
        # True while a joining client is not yet told of the running hand.
        self.held = False
        self.hands_played = 0
        # Every hand of this table is played in the east round.
        self.round_wind = 0
        self.moods_sent = False
        # The computers' flora levels wait for the deal's acknowledgement:
        # their level-up marks show for a second, drawn on the table.
        self.floras_due = False
        self.deal_acked = False
        self.gifts_sent = False
        self.multiple_offered = False
        self.seat_gifts = {}       # seat: (gift id, price) shown over it
        self.fans_data = fansdat.build()
        self.fans_sum = fansdat.byte_sum(self.fans_data)
        self.items = ItemDesk(self) if config.items else None

    # --- socket ---------------------------------------------------------------
    def listen(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", self.cfg.port))
        self.listener.listen(1)
        return self.listener.getsockname()[1]

    def close(self):
        for s in (self.conn, self.listener):
            if s:
                try:
                    s.close()
                except OSError:
                    pass
        self.conn = self.listener = None
        self.log.close()

    def write(self, frame):
        """Logs a frame and puts it on the connection."""
        self.log.frame("send", frame)
        try:
            self.conn.sendall(encode(frame))
        except OSError as e:
            raise ClientGone("send failed: %s" % e)

    def send(self, msg_id, body=b"", code=None):
        if self.held:
            self.log.note("held back until the snapshot: 0x%X" % msg_id)
            return
        faults = {kind for kind, fid in self.cfg.faults if fid == msg_id}
        if faults & {"stall", "withhold"}:
            if "stall" in faults:
                data = encode(Frame(msg_id, body, code))
                cut = Frame(msg_id, body, code).header_size() + min(STALL_BODY_BYTES, len(body))
                self.log.note("fault injected: 0x%X stalls after %d of its %d bytes for %d s"
                              % (msg_id, cut, len(data), self.cfg.idle))
                try:
                    self.conn.sendall(data[:cut])
                except OSError as e:
                    raise ClientGone("send failed: %s" % e)
            else:
                self.log.note("fault injected: 0x%X withheld, silent for %d s" % (msg_id, self.cfg.idle))
            time.sleep(self.cfg.idle)
            raise FaultDone("stopped in the middle on purpose")
        if "truncate" in faults:
            body = body[:3]
        if "garble" in faults:
            body = b"\xff" * len(body)
        if "baddice" in faults and len(body) >= 8:
            # A copy with a dice total no throw makes goes first; the client
            # refuses it and takes the real one after it.
            self.log.note("fault injected: a copy of 0x%X with dice total 99 first" % msg_id)
            self.write(Frame(msg_id, body[:4] + struct.pack("<I", 99) + body[8:], code))
        self.write(Frame(msg_id, body, code))
        if faults & {"truncate", "garble"}:
            self.log.note("fault injected: %s body of 0x%X"
                          % ("/".join(sorted(faults & {"truncate", "garble"})), msg_id))
        once = faults & {"twice", "restart", "strayseat", "longbox"}
        if once:
            # Each of these once, on the first frame of the id.
            self.cfg.faults = [f for f in self.cfg.faults if not (f[1] == msg_id and f[0] in once)]
        if "twice" in once:
            self.log.note("fault injected: 0x%X sent twice" % msg_id)
            self.send(msg_id, body, code)
        if "restart" in once:
            self.log.note("fault injected: a game object for nine players after 0x%X" % msg_id)
            self.send(L.GAME_OBJECT, L.game_object_body(9, self.cfg.rule_flags, W.DEAL_TAKE,
                                                        W.DEAL_ROUNDS, 0, 0))
        if "strayseat" in once:
            self.log.note("fault injected: a discard of seat 7 after 0x%X" % msg_id)
            self.send(L.DISCARD, L.pack(L.DISCARD, seat=7, state=0, code=0x011, mark=0))
        if "longbox" in once:
            self.log.note("fault injected: a question of 80 lines after 0x%X" % msg_id)
            self.send(L.BOX_REQUEST, L.box_request_body(LONG_BOX_ECHO, LONG_BOX_TEXT))
        if "disconnect" in faults:
            self.log.note("fault injected: disconnect after 0x%X" % msg_id)
            raise FaultDone("disconnected on purpose")
        if "remove" in faults and self.client_seat is not None:
            self.log.note("fault injected: the client's seat taken over after 0x%X" % msg_id)
            self.cfg.faults = [f for f in self.cfg.faults if f[0] != "remove"]
            self.send(L.TRUSTEE_QUIT, L.pack(L.TRUSTEE_QUIT, user=self.user), code=1)
            self.part()
            raise FaultDone("the client's seat taken over on purpose")
        if "silent" in faults:
            self.log.note("fault injected: silent after 0x%X for %d s" % (msg_id, self.cfg.idle))
            time.sleep(self.cfg.idle)
            raise FaultDone("stopped answering on purpose")

    def part(self, wait=5.0):
        """Ends the connection in order, as a server that has said its last
        word: no more sending, and what the client still sends is read
        until it closes. Closing with the client's frames unread would
        reset the connection, and a reset may throw away the last frames
        before the client reads them."""
        try:
            self.conn.shutdown(socket.SHUT_WR)
            end = time.monotonic() + wait
            while time.monotonic() < end:
                ready, _, _ = select.select([self.conn], [], [], max(0.0, end - time.monotonic()))
                if ready and not self.conn.recv(4096):
                    break
        except OSError:
            pass

    def recv(self, timeout, kept_first=True):
        """The next frame, or None when nothing came within timeout."""
        if kept_first and self.kept:
            return self.kept.pop(0)
        end = time.monotonic() + timeout
        while True:
            try:
                frame = self.reader.next_frame()
            except FrameError as e:
                self.log.error("bad frame from the client: %s; closing" % e)
                raise ClientGone(str(e))
            if frame:
                self.last_heard = time.monotonic()
                self.log.frame("recv", frame)
                return frame
            left = end - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.conn], [], [], left)
            if not ready:
                continue
            try:
                data = self.conn.recv(65536)
            except OSError as e:
                raise ClientGone("receive failed: %s" % e)
            if not data:
                raise ClientGone("the client closed the connection")
            self.reader.feed(data)

    def idle_left(self):
        return self.cfg.idle - (time.monotonic() - self.last_heard)

    # --- the session ------------------------------------------------------------
    def serve(self):
        """Accept one client and play. Returns the exit status: 0 when every
        hand was played (or an injected fault ended the session as planned)
        and the client broke no rule, 1 otherwise, 2 when nobody connected."""
        self.listener.settimeout(self.cfg.idle)
        try:
            self.conn, peer = self.listener.accept()
        except socket.timeout:
            self.log.error("no client connected within %d s" % self.cfg.idle)
            self.close()
            return 2
        self.conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.log.note("client connected from %s:%d" % peer)
        self.last_heard = time.monotonic()
        finished = False
        planned = False
        try:
            self.session()
            finished = True
        except FaultDone as e:
            planned = True
            self.log.note("session ended: %s" % e)
        except ClientGone as e:
            self.log.note("session ended: %s" % e)
            if (self.cfg.play and self.hands_played > 0) or self.asked_to_leave or self.left_seat:
                planned = True
        except Exception as e:     # a fault of this server: log it, never hang
            import traceback
            self.log.error("internal fault: %r\n%s" % (e, traceback.format_exc()))
        finally:
            self.close()
        if planned:
            return 0 if not self.log.errors else 1
        if not finished or self.log.errors or self.hands_played < self.cfg.hands:
            return 1
        return 0

    def session(self):
        self.login()
        self.wait_for({L.FIRST_REQUEST}, "the first request 0x208")
        self.setup_table()
        n = 0
        while self.cfg.play or n < self.cfg.hands:
            if not self.spectator:
                # Without auto-ready the computer seats are ready first and
                # the table waits for the client's start: their marks show
                # between the hands until the deal.
                if not self.cfg.auto_ready:
                    self.send_seat_ready(n, [s for s in self.seats if s.index != self.client_seat])
                self.wait_ready()
                self.send_seat_ready(n, None if self.cfg.auto_ready else [self.seats[self.client_seat]])
            else:
                self.send_seat_ready(n)
            self.play_hand(n)
            self.hands_played += 1
            n += 1
        # The result window starts the next hand by itself after its
        # countdown; that ready (or a disconnect) ends the session.
        if not self.spectator:
            try:
                self.wait_for({L.READY}, "the ready after the last hand",
                              timeout=self.cfg.result_seconds + 10, optional=True)
            except ClientGone:
                return
        self.send(L.SERVER_CLOSE, L.server_close_body(""), code=2)

    def login(self):
        frame = self.wait_for({L.LOGIN}, "the login 0x200", before_login=True)
        try:
            fields = L.unpack(L.LOGIN, frame.body)
        except ValueError as e:
            self.log.error("login refused: %s" % e)
            self.send(L.LOGIN_REPLY, b"", code=0)
            raise ClientGone("bad login")
        if len(frame.body) != L.LOGIN_BODY or fields["kind"] != 3:
            self.log.error("login body of %d bytes with kind %d (expected %d and 3)"
                           % (len(frame.body), fields["kind"], L.LOGIN_BODY))
        seat = fields["seat"]
        if seat > 7:
            self.log.error("login with seat %d refused" % seat)
            self.send(L.LOGIN_REPLY, b"", code=4)
            raise ClientGone("seat out of range")
        self.user = fields["user"] or "player"
        self.spectator = seat > 3
        self.view_seat = seat % PLAYERS
        self.client_seat = None if self.spectator else self.view_seat
        self.seats = []
        for i in range(PLAYERS):
            if i == self.client_seat:
                self.seats.append(Seat(i, self.user, self.user, False))
            else:
                self.seats.append(Seat(i, COMPUTER_NAMES[i], COMPUTER_NAMES[i], True))
        records = [(s.index, s.user, s.nick) for s in self.seats]
        if self.cfg.login_delay > 0:
            self.log.note("answering the login in %.1f s" % self.cfg.login_delay)
            time.sleep(self.cfg.login_delay)
        self.send(L.LOGIN_REPLY, L.login_reply_body(records), code=1)
        self.log.note("logged in %s as %s of seat %d" % (
            self.user, "spectator" if self.spectator else "player", self.view_seat))

    def setup_table(self):
        self.send(L.CLOSE_PERMISSION, L.pack(L.CLOSE_PERMISSION, allowed=1))
        # A player may leave a running hand to the server (trustee exit).
        self.send(L.SERVER_OPTIONS, b"", code=1)
        self.send(L.GAME_OBJECT, L.game_object_body(PLAYERS, self.cfg.rule_flags, W.DEAL_TAKE,
                                                     W.DEAL_ROUNDS, W.JUMP, 0))
        self.send(L.FANS_LIST, L.fans_list_body(fansdat.VERSION, self.fans_sum, self.fans_data))
        self.send(L.GAME_UI, L.pack(L.GAME_UI, sub=18))
        self.send(L.TABLE_STATE, L.table_state_body(1 if self.spectator else 0, [0] * 4, [1] * 4))
        self.send(L.PLAYER_INFO, L.player_info_body(
            [(s.index, s.user, s.nick, 0) for s in self.seats]))
        self.send(L.OWN_SEAT, L.pack(L.OWN_SEAT, seat=self.view_seat))
        # Where everyone sits is known as the table forms, before a hand is
        # dealt: whatever the client shows of a seat from here on (a mood
        # answered at once, say) goes to that seat's place.
        self.send_seats(0)
        self.send_game_info()
        if self.cfg.multiple_score:
            base, shifts = self.cfg.multiple_score
            self.send(L.MULTIPLE_OUTCOME, L.pack(L.MULTIPLE_OUTCOME, base=base,
                                                 **dict(("shift%d" % i, v) for i, v in enumerate(shifts))),
                      code=1)
        if self.cfg.tip:
            caption, address, width, height = self.cfg.tip
            self.send(L.TIP, L.pack(L.TIP, caption=caption, message=address, width=width, height=height))
        if self.items:
            self.items.setup()
        if self.cfg.game_address:
            self.send(L.GAME_UI, struct.pack("<I", 14) + self.cfg.game_address.encode("gbk") + b"\0")
        if self.cfg.notices:
            name = self.seats[(self.view_seat + 1) % PLAYERS].user.encode("gbk") + b"\0"
            self.send(L.USER_OFFLINE, name)
            self.send(L.USER_BACK, name)
        if self.cfg.charge:
            self.send(L.CHARGE_NOTICE, L.charge_notice_body(CHARGE_VALUES, "充值提示", L.solid_bmp(40, 16, CHARGE_PICTURE)))
        if self.cfg.advert:
            self.send(L.RESULT_ADVERT, L.advert_body(7, page1="http://ads.example/table.htm", text="牌桌广告",
                                                     a=1, b=2))

    def send_game_info(self, later_hand=False):
        """The table's rules and buttons (0x35102): once the table is set up
        and again as every later hand begins, as the hand's result disables
        the trustee button that this message enables. By then the client has
        readied: a later hand's copy marks every seat ready and leaves
        auto-ready off, or the client would show its start button or ready a
        second time in the middle of the hand."""
        rules = 0x02               # listen analysis
        if self.cfg.auto_ready and not later_hand:
            rules |= 0x20          # the client reports ready at once
        if self.cfg.min_points > 0:
            rules |= 0x04          # wins below the minimum points are no wins
        if self.cfg.multiple_score:
            rules |= 0x40          # multiple-score mode
        if self.cfg.multiple_offer:
            rules |= 0x100         # the first dice throws wait their turn
        self.send(L.GAME_INFO, L.game_info_body(rules, self.cfg.min_points, "Kelmora",
                                                watch_control=self.cfg.watch_control,
                                                ready=(later_hand,) * PLAYERS))

    def send_seats(self, banker):
        seat_words = dict(("slot%d" % i, i) for i in range(PLAYERS))
        self.send(L.SEATS, L.pack(L.SEATS, banker=banker,
                                  claim_mask=self.claim_mask(self.view_seat), **seat_words))

    def wait_ready(self):
        frame = self.wait_for({L.READY}, "the ready 0x35103")
        fields = self.fields(frame)
        if fields is None:
            return
        if fields["seat"] != self.client_seat:
            self.log.error("ready names seat %d, the client sits at %d"
                           % (fields["seat"], self.client_seat))
        if fields["rule_version"] != 1001:
            self.log.error("ready reports rule version %d, expected 1001" % fields["rule_version"])
        if fields["fans_version"] != fansdat.VERSION or fields["fans_checksum"] != self.fans_sum:
            self.log.error("ready reports fans.dat %d/%d, the server sent %d/%d" % (
                fields["fans_version"], fields["fans_checksum"], fansdat.VERSION, self.fans_sum))

    @staticmethod
    def seat_wind(seat, banker):
        """The wind (0 east .. 3 north) of a seat: the banker's is east and
        the winds follow the seats' order round the table."""
        return (seat - banker) % PLAYERS

    def round_words(self, hand_no, seat, banker):
        """The four round words a seat is told: the hand's number, the
        round's wind, the banker and the seat's own wind; the client shows
        the two winds at the table's corner."""
        return hand_no, self.round_wind, banker, self.seat_wind(seat, banker)

    def send_seat_ready(self, hand_no, seats=None):
        banker = hand_no % PLAYERS
        for s in self.seats if seats is None else seats:
            rounds = self.round_words(hand_no, s.index, banker)
            self.send(L.SEAT_READY, L.pack(
                L.SEAT_READY, seat=s.index, open_hand=1 if s.index == self.view_seat else 0,
                banker=banker, pending_score=self.cfg.pending_score,
                **{"round%d" % i: w for i, w in enumerate(rounds)}), code=1)

    # --- receiving ------------------------------------------------------------------
    def parse(self, frame):
        """The frame's fields after checking its body length; ValueError
        when the body is malformed."""
        want = L.CLIENT_LENGTH.get(frame.msg_id)
        if want is not None and len(frame.body) != want:
            raise ValueError("0x%X with a %d-byte body, expected %d"
                             % (frame.msg_id, len(frame.body), want))
        if frame.msg_id not in L.LAYOUT:
            return {}
        if frame.msg_id == L.WIN:
            return L.parse_win(frame.body)
        return L.unpack(frame.msg_id, frame.body)

    def fields(self, frame):
        """As parse, but a malformed body is logged and gives None."""
        try:
            return self.parse(frame)
        except ValueError as e:
            self.log.error(str(e))
            return None

    def wait_for(self, wanted, what, timeout=None, optional=False, before_login=False,
                 decision_seat=None):
        """Read frames until one of the wanted ids arrives, handling what the
        client may send at any time on the way. A timeout (seconds) bounds
        this wait besides the idle time-out; an optional wait returns None
        when it runs out."""
        deadline = None if timeout is None else time.monotonic() + timeout
        # A shown countdown runs out on the server too: a seat that has not
        # decided by then is put in time-out trustee and played for.
        turn_end = None
        if (decision_seat is not None and decision_seat == self.client_seat and self.cfg.turn_seconds > 0
                and self.timeouts_left != 0):
            turn_end = time.monotonic() + self.cfg.turn_seconds + TURN_GRACE
        auto_end = None
        if decision_seat is not None and decision_seat == self.client_seat and self.cfg.autoplay > 0:
            auto_end = time.monotonic() + self.cfg.autoplay
            if turn_end is not None and turn_end < auto_end:
                auto_end = None
        while True:
            if auto_end is not None and time.monotonic() >= auto_end:
                self.log.note("seat %d: autoplay decides" % decision_seat)
                raise AutoPlays()
            if turn_end is not None and time.monotonic() >= turn_end:
                self.log.note("seat %d let its countdown run out: time-out trustee" % decision_seat)
                self.timeouts_left -= 1
                self.take_trustee(decision_seat, 2)
                raise ServerPlays()
            left = self.idle_left()
            if deadline is not None:
                left = min(left, deadline - time.monotonic())
            if turn_end is not None:
                left = min(left, max(turn_end - time.monotonic(), 0.01))
            if auto_end is not None:
                left = min(left, max(auto_end - time.monotonic(), 0.01))
            if left <= 0:
                if optional:
                    return None
                self.log.error("nothing from the client for %d s while waiting for %s"
                               % (self.cfg.idle, what))
                raise ClientGone("idle time-out")
            frame = self.recv(min(left, 1.0))
            if frame is None:
                continue
            if frame.msg_id in wanted:
                return frame
            if before_login:
                self.log.error("0x%X before the login" % frame.msg_id)
                raise ClientGone("no login")
            self.background(frame, decision_seat)

    def take_trustee(self, seat, kind):
        """The server takes the client's seat over, asked (kind 1) or after a
        time-out (kind 2), and tells the table: a notice (code 1) of that kind
        with the times left, this one among them, and the seconds, and the
        seat's name. With no times left the allowance is used up: the seat is
        the server's to the hand's end and the client is asked to leave."""
        s = self.seats[seat]
        if s.trustee:
            self.log.note("seat %d is in trustee already" % seat)
            return
        s.trustee = kind
        s.trustee_since = time.monotonic()
        self.played_in_hand = True
        times = self.trustee_left
        self.trustee_left = max(times - 1, 0)
        self.log.note("seat %d goes into trustee (%s), %d time(s) left" % (
            seat, "time-out" if kind == 2 else "asked", times))
        values = times | min(self.cfg.trustee_seconds, 255) << 8
        self.send(L.TRUSTEE_NOTICE, L.pack(L.TRUSTEE_NOTICE, kind=kind, values=values, user=s.user), code=1)
        if times == 0:
            self.ask_to_leave(LEAVE_TIMES)

    def ask_to_leave(self, text):
        """The client's trustee allowance is used up: the server's notice box
        asks it to leave (it goes once the hand's result is on screen), and
        the seat stays the server's."""
        if self.asked_to_leave:
            return
        self.asked_to_leave = True
        self.log.note("the client's trustee allowance is used up: asked to leave")
        self.send(L.SERVER_BOX, L.server_box_body(text))

    def trustee_time_up(self):
        """Asks the client to leave once its seat has been in trustee longer
        than its seconds allow."""
        if self.client_seat is None or self.asked_to_leave:
            return
        s = self.seats[self.client_seat]
        if s.trustee and time.monotonic() - s.trustee_since >= self.cfg.trustee_seconds:
            self.ask_to_leave(LEAVE_SECONDS)

    def lift_trustee(self):
        """The client's seat is the player's again, told as the table's
        notice (code 1) of kind 0 with the allowance left: the times the
        seat may still go into trustee, and the seconds of each."""
        s = self.seats[self.client_seat]
        s.trustee = 0
        values = self.trustee_left | min(self.cfg.trustee_seconds, 255) << 8
        self.send(L.TRUSTEE_NOTICE, L.pack(L.TRUSTEE_NOTICE, kind=0, values=values, user=s.user), code=1)

    def give_back_trustee(self):
        """At the hand's end the server gives a seat it played in trustee
        back to its player, unless the allowance is used up."""
        if self.client_seat is None or not self.seats[self.client_seat].trustee:
            return
        self.trustee_time_up()
        if self.asked_to_leave:
            return
        self.log.note("the hand is over: seat %d is the player's again" % self.client_seat)
        self.lift_trustee()

    def background(self, frame, decision_seat):
        mid = frame.msg_id
        if mid == L.KEEP_ALIVE:
            return
        if mid == L.DISCONNECT:
            raise ClientGone("the client said goodbye (0x202)")
        if mid == L.TRUSTEE_REQUEST:
            fields = self.fields(frame)
            if fields is None or self.client_seat is None:
                return
            seat = self.seats[self.client_seat]
            state = fields["state"]
            if state not in (0, 1, 2):
                self.log.error("trustee request with state %d" % state)
                return
            if state == 0 and (seat.trustee == 0 or self.asked_to_leave):
                # Nothing to lift, or the seat is the server's for good: the
                # request is refused (a code other than 1 answers the seat's
                # own request as refused).
                self.send(L.TRUSTEE_NOTICE, L.pack(L.TRUSTEE_NOTICE, kind=0, user=self.user), code=2)
                return
            if state == 0:
                # Taken at any time: the seat's state changes, told as the
                # table's notice (code 1) with the seat's name.
                self.log.note("seat %d leaves trustee" % self.client_seat)
                self.lift_trustee()
                return
            if state == 2 and self.timeouts_left > 0:
                # The client's own countdown ran out: one of the time-outs.
                self.timeouts_left -= 1
            self.take_trustee(self.client_seat, state)
            if decision_seat == self.client_seat:
                raise ServerPlays()
            return
        if mid == L.TRUSTEE_EXIT:
            self.left_seat = True
            self.send(L.TRUSTEE_QUIT, L.pack(L.TRUSTEE_QUIT, user=self.user), code=1)
            raise ClientGone("the client left its seat to the server (0x21A)")
        if mid == L.BOX_ANSWER:
            # What was typed is the player's: only its length is noted.
            if len(frame.body) < 8:
                self.log.error("box answer of %d bytes" % len(frame.body))
                return
            echo, button = struct.unpack_from("<II", frame.body, 0)
            if echo != LONG_BOX_ECHO:
                self.log.error("box answer for 0x%X, which was never asked" % echo)
                return
            self.log.note("box answered with button %d and %d bytes typed"
                          % (button, max(len(frame.body) - 9, 0)))
            return
        if mid == L.CHARGE_REPLY:
            code = frame.body[:-1] if frame.body.endswith(b"\0") else frame.body
            self.log.note("charge answered with code %r" % code.decode("gbk", "replace"))
            return
        if mid == L.SEAT_CHANGE:
            self.fields(frame)
            self.send(L.SEAT_CHANGED, L.seat_changed_body(self.view_seat, int(self.spectator)),
                      code=0)
            self.log.note("seat change refused: this table keeps its seats")
            return
        if mid == L.MOOD:
            self.relay_mood(frame)
            return
        if mid == L.PHRASE:
            self.relay_phrase(frame)
            return
        if mid in GIFT_REQUESTS:
            self.answer_gift(frame)
            return
        if self.items and mid in ITEM_CLIENT_IDS:
            self.items.on_frame(frame)
            return
        if mid == L.UPGRADE_ASK:
            self.answer_upgrade(frame)
            return
        if mid == L.MULTIPLE:
            self.take_multiple_choice(frame)
            return
        if mid == L.CHAT_COMMAND:
            self.answer_chat_command(frame)
            return
        if mid in (L.WATCHABLE, L.GAME_UI, L.KICK, L.STATE_ANSWER, 0x35122):
            self.fields(frame)
            return
        if mid == L.READY:
            self.fields(frame)
            self.log.note("ready during a hand ignored")
            return
        if mid in DECISIONS and self.client_seat is not None and \
                (self.seats[self.client_seat].server_plays or self.played_in_hand):
            # Sent before the client learnt that the server plays its seat
            # (and read after the hand's end gave the seat back).
            self.fields(frame)
            self.log.note("0x%X of a seat the server plays: ignored" % mid)
            return
        self.log.error("unexpected 0x%X from the client" % mid)

    def answer_upgrade(self, frame):
        """The asked page of the level-and-records window: seven rows, one
        more than the window's table shows. Levels carry their name (kind
        1), records their fan count."""
        fields = self.fields(frame)
        if fields is None:
            return
        page = 2 if fields["page"] == 2 else 1
        day = 1230854400            # 2009-01-02
        if page == 1:
            rows = [(1, 0, day + i * 86400, "花神%d级" % (i + 1)) for i in range(7)]
        else:
            rows = [(2, 88 - i, day + i * 86400, "") for i in range(7)]
        self.send(L.HIGH_FAN, L.high_fan_body(page, rows), code=1)

    def answer_chat_command(self, frame):
        """A chat command of the seated user succeeds (code 1); one sent
        under another name fails (code 0)."""
        fields = self.fields(frame)
        if fields is None:
            return
        ok = fields["user"] == self.user
        if not ok:
            self.log.error("chat command from %r, the client is %r" % (fields["user"], self.user))
        self.send(L.CHAT_COMMAND_RESULT, b"", code=1 if ok else 0)

    def chat_speaker(self):
        """The user name of the first computer seat, who answers chat lines."""
        for seat in getattr(self, "seats", None) or []:
            if seat.computer:
                return seat.user
        return None

    def relay_mood(self, frame):
        """A seat's mood goes to the whole table as it came (the client
        ignores its own seat's); a mood for another seat is refused."""
        fields = self.fields(frame)
        if fields is None:
            return
        if self.client_seat is None or fields["seat"] != self.client_seat:
            self.log.error("mood for seat %d from the client at %s" % (fields["seat"], self.client_seat))
            return
        self.send(L.MOOD, frame.body)
        if self.cfg.moods and not self.moods_sent:
            self.moods_sent = True
            for seat in self.seats:
                if seat.index != self.client_seat:
                    self.send(L.MOOD, L.pack(L.MOOD, seat=seat.index, show=1, mood=seat.index,
                                             text="%s的心情" % seat.nick))
            self.floras_due = True
            if self.deal_acked:
                self.send_floras()

    def send_floras(self):
        """The computer seats' flora levels, risen from none."""
        self.floras_due = False
        for seat in self.seats:
            if seat.index != self.client_seat:
                self.send(L.FLORA, L.pack(L.FLORA, seat=seat.index, level=seat.index + 2,
                                          health=50, maximum=100, text="flora", animate=1))

    def relay_phrase(self, frame):
        """A spoken phrase of the client's seat and user goes to the whole
        table as it came; one for another seat or user is refused."""
        fields = self.fields(frame)
        if fields is None:
            return
        if self.client_seat is None or fields["seat"] != self.client_seat or fields["user"] != self.user:
            self.log.error("phrase for seat %d of %r from the client at %s" %
                           (fields["seat"], fields["user"], self.client_seat))
            return
        self.send(L.PHRASE, frame.body)

    # --- emotes, gifts, props and face packages ------------------------------------------
    def seat_of(self, name):
        for seat in self.seats:
            if seat.user.lower() == name.lower():
                return seat.index
        return L.NOT_SEATED

    def gift_record(self, receiver, gift):
        """The receiver's shown gift after this one: a dearer gift replaces
        it, an equal one only flies, a cheaper one changes nothing."""
        price = GIFT_PRICES.get(gift, 1)
        shown, shown_price = self.seat_gifts.get(receiver, (0, 0))
        if shown == 0 or price > shown_price:
            self.seat_gifts[receiver] = (gift, price)
            return gift, price, 0
        return shown, shown_price, int(price == shown_price)

    def broadcast_gift(self, giver, receiver, name, gift, count):
        if receiver == L.NOT_SEATED:
            r_gift, r_price, fly_only = gift, GIFT_PRICES.get(gift, 1), 0
        else:
            r_gift, r_price, fly_only = self.gift_record(receiver, gift)
        self.send(L.GIFT_BROADCAST, L.pack(L.GIFT_BROADCAST, giver=giver, receiver=receiver, name=name,
                                           gift=gift, r_seat=receiver, r_gift=r_gift, r_price=r_price,
                                           fly_only=fly_only, count=count, r_rest=b""))

    def answer_gift(self, frame):
        """The client's emote, package request and item uses; each use goes
        back to the whole table as a broadcast."""
        fields = self.fields(frame)
        if fields is None:
            return
        mid = frame.msg_id
        if self.client_seat is None or fields["seat"] != self.client_seat:
            self.log.error("0x%X for seat %d from the client at %s" % (mid, fields["seat"], self.client_seat))
            return
        if mid == L.REQ_FACE:
            self.send(L.REQ_FACE, frame.body)
        elif mid == L.FACE_PACKAGES_REQUEST:
            self.send(L.FACE_PACKAGES, L.face_packages_body(self.client_seat, FACE_PACKAGES), code=0)
        elif mid == L.FACE_PACKAGES_EXPIRED:
            pass
        else:
            name = fields["name"]
            target = fields["target"]
            if target != L.NOT_SEATED and (target >= PLAYERS or self.seat_of(name) != target):
                self.log.error("0x%X names %r but targets seat %d" % (mid, name, target))
                return
            if mid == L.GIFT_USE:
                self.broadcast_gift(self.client_seat, target, name, fields["item"], fields["count"])
            elif mid == L.PROP_USE:
                self.send(L.PROP_BROADCAST, L.pack(L.PROP_BROADCAST, user=self.client_seat, target=target,
                                                   name=name, prop=fields["item"], count=fields["count"]))
            else:
                self.send(L.PACKAGE_BROADCAST, L.pack(L.PACKAGE_BROADCAST, giver=self.client_seat,
                                                      receiver=target, name=name, package=fields["item"],
                                                      expiry=FACE_PACKAGES[0][1], count=fields["count"]))

    def send_gifts(self):
        """The computer seats' emote and gift: seat 1 (or the first computer
        seat) shows emote 5 of the small set, the next gives the client's
        seat gift 1."""
        computers = [s.index for s in self.seats if s.index != self.client_seat]
        if len(computers) < 2 or self.client_seat is None:
            return
        self.send(L.REQ_FACE, L.pack(L.REQ_FACE, emote=5, seat=computers[0], kind=0))
        self.broadcast_gift(computers[1], self.client_seat, self.user, 1, 1)

    # --- a hand ----------------------------------------------------------------------
    def next_state(self, own_turn):
        self.state_seq += 1
        return ((self.state_seq & 0xFFFFFF) << 8) | (0x20 if own_turn else 0) | 0x01

    def claim_mask(self, seat):
        others = sum(1 << s for s in range(PLAYERS) if s != seat)
        chi = 1 << ((seat - 1) % PLAYERS)
        everyone = others | (1 << seat)
        return chi | (others << 8) | (everyone << 16) | (everyone << 24)

    def code_for_view(self, seat, c):
        return c if seat == self.view_seat else 0

    def play_hand(self, hand_no):
        joining = hand_no == 0 and self.cfg.snapshot > 0
        banker = hand_no % PLAYERS
        self.banker = banker
        for s in self.seats:
            s.new_hand()
        self.played_in_hand = False
        self.first_turn = [True] * PLAYERS
        self.last_kong_seat = None
        stack = self.cfg.stack if hand_no == 0 else None
        slots, per_slot, dice = W.build(self.cfg.rule_flags, self.rng, banker, stack)
        self.wall = T.Wall(slots, per_slot)
        self.wall.set_dice(banker, sum(dice))
        dealt = W.deal(self.wall, banker)
        for seat, codes in dealt.items():
            self.seats[seat].hand = list(codes)
        self.log.note("hand %d: banker %d, dice %s, seat hands %s" % (
            hand_no + 1, banker, dice,
            {s: " ".join(T.name(c) for c in codes) for s, codes in dealt.items()}),
            hands={str(s): codes for s, codes in dealt.items()}, dice=dice)

        self.wall_stacks, self.dice_total = list(per_slot), sum(dice)
        if hand_no > 0:
            self.send_game_info(later_hand=True)
        self.send_seats(banker)
        self.send(L.ROUND_WIND, L.pack(L.ROUND_WIND, wind=self.round_wind))
        if joining:
            self.held = True
            if self.client_seat is not None:
                self.seats[self.client_seat].trustee = 2
                self.seats[self.client_seat].trustee_since = time.monotonic()
                self.played_in_hand = True
        # The hand runs from here (a joining client hears it with the
        # snapshot): the client's exit check asks before it leaves the seat
        # to the server.
        self.send(L.HAND_STATE, L.pack(L.HAND_STATE, in_hand=1, between_hands=0))
        if self.cfg.multiple_offer and not self.spectator and not joining:
            self.offer_multiple()
        self.send(L.WALLS, L.pack(L.WALLS, **dict(("stacks%d" % i, per_slot[i])
                                                  for i in range(PLAYERS))))
        self.send(L.DICE, L.dice_body(banker, dice))
        self.send(L.DEAL, L.deal_body(banker, sum(dice), dealt[self.view_seat]))
        if not self.spectator and not joining:
            frame = self.wait_for({L.DEAL_ACK}, "the deal acknowledgement 0x80035112")
            fields = self.fields(frame)
            if fields is not None and fields["seat"] != self.client_seat:
                self.log.error("deal acknowledged for seat %d, the client sits at %d"
                               % (fields["seat"], self.client_seat))
            self.deal_acked = True
            if self.floras_due:
                self.send_floras()
        if not joining:
            # The hand starts once it is dealt: the client turns its own
            # tiles down for a moment and stands them up sorted.
            self.send(L.GAME_UI, L.pack(L.GAME_UI, sub=3))
        if not self.spectator and not joining:
            if self.cfg.fan_helper:
                self.send(L.FAN_HELPER, L.pack(L.FAN_HELPER, show=1))
            if self.cfg.trustee:
                self.take_trustee(self.client_seat, 2)
            if self.cfg.box_after_deal:
                self.send(L.SERVER_BOX, L.server_box_body(self.cfg.box_after_deal))
            if self.cfg.gifts and not self.gifts_sent:
                self.gifts_sent = True
                self.send_gifts()
            if self.cfg.seat_tip is not None and hand_no == 0:
                self.send(L.SEAT_TIP, L.pack(L.SEAT_TIP, seat=self.cfg.seat_tip, kind=6))
            if hand_no == 0:
                for kind, value, amount in self.cfg.awards:
                    self.send(L.AWARD, L.pack(L.AWARD, seat=0xFFFFFFFF, amount=amount & 0xFFFFFFFF, kind=kind,
                                              value=value))
        outcome = self.play_turns()
        self.finish_hand(outcome)

    def offer_multiple(self):
        m, c, b, seconds = self.cfg.multiple_offer
        self.send(L.MULTIPLE, L.pack(L.MULTIPLE, seat=self.client_seat, value=(b << 16) | (c << 8) | m,
                                     seconds=seconds))
        self.multiple_offered = True

    def take_multiple_choice(self, frame):
        """The client's answer to the offer: its own seat, an index the
        offer allowed and a zero word."""
        fields = self.fields(frame)
        if fields is None:
            return
        m, _, b, _ = self.cfg.multiple_offer or (0, 0, 0, 0)
        index = fields["value"]
        if not self.multiple_offered:
            self.log.error("multiple choice %d without an offer" % index)
        elif fields["seat"] != self.client_seat:
            self.log.error("multiple choice names seat %d, the client sits at %d"
                           % (fields["seat"], self.client_seat))
        elif index > m or fields["seconds"] != 0:
            self.log.error("multiple choice index %d (word 2: %d), the offer allows 0..%d"
                           % (index, fields["seconds"], m))
        else:
            self.log.note("multiple choice index %d: x%d" % (index, b << index))

    def send_snapshot(self, discarder, code):
        """The running hand as a joining client gets it, after a discard
        nobody claimed; what the server held back until now stays unsent."""
        self.held = False
        views = []
        for s in self.seats:
            melds = [(t, codes) + s.claimed.get(m, (0, s.index)) for m, (t, codes) in enumerate(s.melds)]
            views.append(S.SeatView(s.hand, melds, s.discards, s.flowers, s.listen,
                                    0x20 if s.trustee else 0, s.total))
        body = S.snapshot_body(views, self.view_seat, self.wall_stacks, self.banker, self.dice_total,
                               (discarder, code),
                               self.round_words(self.hands_played, self.view_seat, self.banker))
        self.log.note("snapshot after %d discards" % sum(len(s.discards) for s in self.seats))
        self.send(S.TABLE_SNAPSHOT, body)
        self.send(L.HAND_STATE, L.pack(L.HAND_STATE, in_hand=1, between_hands=0))
        if self.spectator:
            self.send(S.WATCHED_HAND, S.watched_hand_body(self.view_seat, 1, self.seats[self.view_seat].hand))

    def draw(self, seat, from_front=True, kind=L.DRAW_TURN):
        c = self.wall.draw(from_front, 0)
        if c is None:
            return None
        s = self.seats[seat]
        s.hand.append(c)
        s.last_drawn = c
        s.after_kong = kind == L.DRAW_KONG
        self.send(L.DRAW, L.pack(L.DRAW, seat=seat, kind=kind, from_front=1 if from_front else 0,
                                 code=self.code_for_view(seat, c)))
        return c

    def play_turns(self):
        turn = self.banker
        need_draw = False
        while True:
            if need_draw:
                if self.draw(turn) is None:
                    return None
            result = self.own_turn(turn)
            if result is None:
                return None
            if isinstance(result, Outcome):
                return result
            discard = result
            self.first_turn[turn] = False
            claim = self.claims(turn, discard)
            if isinstance(claim, Outcome):
                return claim
            if claim is None:
                if self.held and sum(len(s.discards) for s in self.seats) >= self.cfg.snapshot:
                    self.send_snapshot(turn, discard)
                turn = (turn + 1) % PLAYERS
                need_draw = True
                continue
            turn, kong = claim
            need_draw = False
            if kong and self.draw(turn, False, L.DRAW_KONG) is None:
                return None

    # --- own turn -----------------------------------------------------------------
    def win_flags(self, winner, source, code, robbed=False):
        flags = 0x02 if robbed else 0
        if winner == source:
            flags |= 0x10
            if self.seats[winner].after_kong:
                flags |= 0x01
        if self.visible_copies(code) == 3:
            flags |= 0x04
        if self.wall.wall_end or self.wall.remaining() == 0:
            flags |= 0x08
        if self.first_turn[winner]:
            if winner == self.banker and winner == source:
                flags |= 0x20
            elif winner == source:
                flags |= 0x40
            else:
                flags |= 0x80
        return flags

    def visible_copies(self, code):
        """The other tiles of code's kind that lie open on the table: in the
        rivers and in the declared melds but concealed kongs."""
        n = 0
        for s in self.seats:
            n += sum(1 for c in s.discards if c != code and T.kind(c) == T.kind(code))
            for t, codes in s.melds:
                if t != L.MELD_CONCEALED_KONG:
                    n += sum(1 for c in codes if c != code and T.kind(c) == T.kind(code))
        return n

    def judge(self, winner, source, code, robbed=False):
        """The server's own scoring of winner's hand completed by code from
        source (the winner itself when self-drawn; robbed: the tile source
        added to its kong): (win, flags, verdict), the verdict None when the
        tiles make no winning shape."""
        s = self.seats[winner]
        concealed = list(s.hand) if winner == source else s.hand + [code]
        flags = self.win_flags(winner, source, code, robbed)
        win = F.Win(concealed, s.melds, code, winner == source, wall_end=bool(flags & 0x08),
                    kong_replacement=bool(flags & 0x01), robbed_kong=bool(flags & 0x02),
                    last_copy=bool(flags & 0x04), seat_wind=self.seat_wind(winner, self.banker),
                    round_wind=self.round_wind, flowers=len(s.flowers))
        return win, flags, F.score(win)

    def win_points(self, winner, source, code, robbed=False):
        """The points (before flowers) of the win, or None for no win."""
        verdict = self.judge(winner, source, code, robbed)[2]
        return None if verdict is None else verdict.points

    def may_win(self, winner, source, code, robbed=False):
        """Whether the hand wins with code and reaches the table's minimum."""
        points = self.win_points(winner, source, code, robbed)
        return points is not None and points >= self.cfg.min_points

    def kong_robber(self, seat, code):
        """The first seat after `seat` that the server plays and that wins on
        the tile `seat` adds to its pung (robbing the kong), or None. Only
        the client adds kongs, so the client is never asked."""
        for i in range(1, PLAYERS):
            other = (seat + i) % PLAYERS
            s = self.seats[other]
            if s.server_plays and H.is_win(s.hand + [code], s.melds) and \
                    self.may_win(other, seat, code, robbed=True):
                return other
        return None

    def below_minimum(self, winner, source, code):
        """The reason a winning shape is no win here, or None."""
        points = self.win_points(winner, source, code)
        if points is not None and points < self.cfg.min_points:
            return "the hand scores %d points, below the table's minimum of %d" % (
                points, self.cfg.min_points)
        return None

    def self_win_code(self, seat):
        s = self.seats[seat]
        return s.last_drawn or s.hand[-1]

    def replace_flowers(self, seat):
        s = self.seats[seat]
        while True:
            flowers = [c for c in s.hand if T.is_flower(c)]
            if not flowers:
                return True
            c = flowers[0]
            s.hand.remove(c)
            s.flowers.append(c)
            self.send(L.FLOWER, L.pack(L.FLOWER, seat=seat, code=c))
            if self.draw(seat, False, L.DRAW_FLOWER) is None:
                return False

    def can_self_win(self, seat):
        s = self.seats[seat]
        drew = s.last_drawn is not None or (seat == self.banker and self.first_turn[seat])
        return drew and H.is_win(s.hand, s.melds) and self.may_win(seat, seat, self.self_win_code(seat))

    def own_turn(self, seat):
        """A discard code, an Outcome, or None when the wall ran out."""
        s = self.seats[seat]
        rejects = 0
        while True:
            if s.server_plays:
                # Its player may take a seat in trustee back meanwhile.
                self.take_time(seat)
            if s.server_plays:
                if not self.replace_flowers(seat):
                    return None
                state = self.next_state(True)
                self.send(L.HAND_UPDATE, L.pack(L.HAND_UPDATE, seat=seat, state=state,
                                                flags=L.OPT_OWN_TURN,
                                                seconds=self.cfg.turn_seconds))
                if self.can_self_win(seat):
                    return self.make_win(seat, seat, self.self_win_code(seat))
                c = H.discard_choice(s.hand)
                return self.discard(seat, c)
            flags = L.OPT_OWN_TURN
            if any(T.is_flower(c) for c in s.hand):
                flags |= L.OPT_FLOWER
            if self.can_self_win(seat):
                flags |= L.OPT_WIN
            if self.own_kongs(seat):
                flags |= L.OPT_GANG
            if not s.listen and not flags & L.OPT_WIN and H.ready_discards(s.hand, s.melds):
                flags |= L.OPT_LISTEN
            state = self.next_state(True)
            self.send(L.HAND_UPDATE, L.pack(L.HAND_UPDATE, seat=seat, state=state, flags=flags,
                                            seconds=self.cfg.turn_seconds))
            try:
                frame = self.wait_for({L.DISCARD, L.WIN, L.GANG, L.FLOWER, L.PASS, L.LISTEN,
                                       L.CHI, L.PENG}, "the seat's own-turn action",
                                      decision_seat=seat)
            except AutoPlays:
                return self.play_once_for(seat)
            except ServerPlays:
                self.log.note("seat %d timed out: the server plays for it" % seat)
                continue
            try:
                result = self.own_turn_action(seat, state, flags, frame)
            except ValueError as e:
                rejects += 1
                self.log.error("refused 0x%X: %s" % (frame.msg_id, e))
                if rejects >= MAX_REJECTS:
                    self.log.note("seat %d refused %d times: the server plays this turn"
                                  % (seat, rejects))
                    return self.play_once_for(seat)
                continue
            if result == "again":
                rejects = 0
                continue
            return result

    def take_time(self, seat):
        """The time a seat the server plays takes over its turn (at least a
        moment for the client's own seat in trustee, whose player may take
        it back meanwhile); the trustee's seconds are counted here."""
        own = seat == self.client_seat
        self.trustee_time_up()
        self.poll_client(max(self.cfg.move_seconds, 0.05 if own else 0.0))
        self.trustee_time_up()

    def poll_client(self, seconds):
        """Reads what the client sent meanwhile, waiting the given seconds:
        what it may send at any time (a trustee request, a keep-alive, its
        leaving) is handled at once, a decision or an acknowledgement is kept
        for the wait that expects it."""
        end = time.monotonic() + seconds
        kept = []
        while True:
            frame = self.recv(max(end - time.monotonic(), 0.0), kept_first=False)
            if frame is None:
                break
            if frame.msg_id in DECISIONS or frame.msg_id in (L.READY, L.DEAL_ACK, L.RESULT_ACK):
                kept.append(frame)
            else:
                self.background(frame, None)
        self.kept = self.kept + kept

    def play_once_for(self, seat):
        """The seat's own turn played by the server this once."""
        s = self.seats[seat]
        s.played_once = True
        try:
            return self.own_turn(seat)
        finally:
            s.played_once = False

    def check_common(self, seat, state, fields):
        if fields["seat"] != seat:
            raise ValueError("seat %d, the decision is seat %d's" % (fields["seat"], seat))
        if fields["state"] != state:
            raise ValueError("state word 0x%X, the decision's is 0x%X" % (fields["state"], state))

    def own_turn_action(self, seat, state, flags, frame):
        s = self.seats[seat]
        fields = self.parse(frame)
        self.check_common(seat, state, fields)
        mid = frame.msg_id
        if mid == L.DISCARD:
            c = fields["code"]
            if c not in s.hand:
                raise ValueError("discard %s is not in the hand" % T.name(c))
            if T.is_flower(c):
                raise ValueError("a flower is replaced, not discarded")
            return self.discard(seat, c)
        if mid == L.WIN:
            if not flags & L.OPT_WIN:
                why = self.below_minimum(seat, seat, self.self_win_code(seat))
                raise ValueError("no win was offered" + (": " + why if why else ""))
            if fields["source"] != seat:
                raise ValueError("a self-drawn win names source seat %d" % fields["source"])
            code = fields["code"]
            if code not in s.hand or (s.last_drawn and code != s.last_drawn):
                raise ValueError("winning tile %s is not the drawn tile %s"
                                 % (T.name(code), T.name(s.last_drawn or 0)))
            H.check_declaration(fields, s.hand, s.melds)
            return self.make_win(seat, seat, code)
        if mid == L.FLOWER:
            c = fields["code"]
            if c not in s.hand or not T.is_flower(c):
                raise ValueError("flower %s is not a flower of the hand" % T.name(c))
            s.hand.remove(c)
            s.flowers.append(c)
            self.send(L.FLOWER, L.pack(L.FLOWER, seat=seat, code=c))
            if self.draw(seat, False, L.DRAW_FLOWER) is None:
                return None
            return "again"
        if mid == L.GANG:
            mode = fields["mode"]
            codes = [fields["c%d" % i] for i in range(4)]
            if mode == L.GANG_MODE_CONCEALED:
                if len({T.kind(c) for c in codes}) != 1 or Counter(codes) - Counter(s.hand):
                    raise ValueError("concealed kong %s is not four tiles of the hand"
                                     % " ".join(T.name(c) for c in codes))
                for c in codes:
                    s.hand.remove(c)
                s.melds.append((L.MELD_CONCEALED_KONG, codes))
                self.send(L.GANG, L.gang_body(seat, codes[0], L.KONG_CONCEALED, codes))
            elif mode == L.GANG_MODE_ADDED:
                c = fields["code"]
                pung = [i for i, (t, m) in enumerate(s.melds)
                        if t == L.MELD_PUNG and T.kind(m[0]) == T.kind(c)]
                if c not in s.hand or not pung:
                    raise ValueError("added kong %s has no pung or is not in the hand" % T.name(c))
                s.hand.remove(c)
                old = s.melds[pung[0]][1]
                s.melds[pung[0]] = (L.MELD_KONG, old + [c])
                self.send(L.GANG, L.gang_body(seat, c, L.KONG_ADDED, old + [c]))
                robber = self.kong_robber(seat, c)
                if robber is not None:
                    # The robbed tile goes to the winner; the pung stays.
                    s.melds[pung[0]] = (L.MELD_PUNG, old)
                    return self.make_win(robber, seat, c, robbed=True)
            else:
                raise ValueError("kong mode %d on the own turn" % mode)
            self.first_turn = [False] * PLAYERS
            if self.draw(seat, False, L.DRAW_KONG) is None:
                return None
            return "again"
        if mid == L.LISTEN:
            return self.declare_listen(seat, flags, fields)
        if mid == L.PASS:
            raise ValueError("a pass on the own turn: a tile must be discarded")
        raise ValueError("0x%X is not an own-turn action here" % mid)

    def own_kongs(self, seat):
        s = self.seats[seat]
        counts = Counter(T.kind(c) for c in s.hand)
        if any(n == 4 for n in counts.values()):
            return True
        return any(t == L.MELD_PUNG and T.kind(m[0]) in counts for t, m in s.melds)

    def discard(self, seat, c):
        s = self.seats[seat]
        s.hand.remove(c)
        s.discards.append(c)
        s.last_drawn = None
        s.after_kong = False
        self.send(L.DISCARD, L.pack(L.DISCARD, seat=seat, code=c))
        return c

    def declare_listen(self, seat, flags, fields):
        """A ready hand declared with its discard: the seat's declaration goes
        to every client in place of the discard."""
        s = self.seats[seat]
        c = fields["code"]
        if not flags & L.OPT_LISTEN:
            raise ValueError("no ready hand was offered")
        if c not in H.ready_discards(s.hand, s.melds):
            raise ValueError("discarding %s leaves no ready hand" % T.name(c))
        s.listen = 2 if self.first_turn[seat] else 1
        s.hand.remove(c)
        s.discards.append(c)
        s.last_drawn = None
        s.after_kong = False
        self.send(L.LISTEN, L.pack(L.LISTEN, seat=seat, code=c, self_draw_only=fields["self_draw_only"],
                                   kong_allowed=fields["kong_allowed"], listen=s.listen))
        return c

    # --- claims -------------------------------------------------------------------
    def claim_offer(self, seat, discarder, c):
        s = self.seats[seat]
        same = sum(1 for x in s.hand if T.kind(x) == T.kind(c))
        flags = 0
        if H.is_win(s.hand + [c], s.melds) and self.may_win(seat, discarder, c):
            flags |= L.OPT_WIN
        if same >= 2:
            flags |= L.OPT_PENG
        if same >= 3:
            flags |= L.OPT_GANG
        if seat == (discarder + 1) % PLAYERS and self.chi_options(s.hand, c):
            flags |= L.OPT_CHI
        return flags

    @staticmethod
    def chi_options(hand, c):
        if T.suit_of(c) > 2:
            return []
        ks = {T.kind(x) for x in hand}
        k, r = T.kind(c), T.rank_of(c)
        out = []
        for lo in (r - 2, r - 1, r):
            if lo < 0 or lo + 2 > 8:
                continue
            need = [k + (x - r) * 0x10 for x in range(lo, lo + 3) if x != r]
            if all(n in ks for n in need):
                out.append(need)
        return out

    def claims(self, discarder, c):
        """None, an Outcome, or (claiming seat, whether it owes a kong
        replacement draw), its meld already made."""
        wants = []
        for i in range(1, PLAYERS):
            seat = (discarder + i) % PLAYERS
            s = self.seats[seat]
            if s.server_plays:
                want = self.server_claim(seat, discarder, c)
                if want:
                    wants.append(want)
                continue
            flags = self.claim_offer(seat, discarder, c)
            if not flags:
                continue
            answer = self.ask_claim(seat, discarder, c, flags)
            if answer:
                wants.append(answer)
        for kind_ in ("win", "gang", "peng", "chi"):
            for want in wants:
                if want[0] == kind_:
                    return self.apply_claim(want, discarder, c)
        return None

    def server_claim(self, seat, discarder, c):
        """What the server claims of a discard for a seat it plays: a win
        that reaches the minimum, else a peng, else nothing."""
        s = self.seats[seat]
        if H.is_win(s.hand + [c], s.melds) and self.may_win(seat, discarder, c):
            return ("win", seat, None)
        if sum(1 for x in s.hand if T.kind(x) == T.kind(c)) >= 2:
            return ("peng", seat, None)
        return None

    def ask_claim(self, seat, discarder, c, flags):
        rejects = 0
        while True:
            state = self.next_state(False)
            self.send(L.HAND_UPDATE, L.pack(L.HAND_UPDATE, seat=seat, state=state, flags=flags,
                                            seconds=self.cfg.turn_seconds))
            try:
                frame = self.wait_for({L.PASS, L.CHI, L.PENG, L.GANG, L.WIN, L.DISCARD,
                                       L.FLOWER, L.LISTEN}, "the seat's claim answer",
                                      decision_seat=seat)
            except AutoPlays:
                return self.server_claim(seat, discarder, c)
            except ServerPlays:
                return None
            try:
                return self.claim_answer(seat, discarder, c, flags, state, frame)
            except ValueError as e:
                rejects += 1
                self.log.error("refused 0x%X: %s" % (frame.msg_id, e))
                if rejects >= MAX_REJECTS:
                    self.log.note("seat %d refused %d times: taken as a pass" % (seat, rejects))
                    return None

    def claim_answer(self, seat, discarder, c, flags, state, frame):
        s = self.seats[seat]
        fields = self.parse(frame)
        self.check_common(seat, state, fields)
        mid = frame.msg_id
        if mid == L.PASS:
            if frame.code != 0:
                raise ValueError("a pass carries code %d, expected 0" % frame.code)
            return None
        if mid == L.WIN:
            if not flags & L.OPT_WIN:
                why = self.below_minimum(seat, discarder, c)
                raise ValueError("no win was offered" + (": " + why if why else ""))
            if fields["source"] != discarder or fields["code"] != c:
                raise ValueError("win names source %d and %s, the discard is seat %d's %s" % (
                    fields["source"], T.name(fields["code"]), discarder, T.name(c)))
            H.check_declaration(fields, s.hand + [c], s.melds)
            return ("win", seat, None)
        if mid in (L.CHI, L.PENG):
            need = L.OPT_CHI if mid == L.CHI else L.OPT_PENG
            if not flags & need:
                raise ValueError("0x%X was not offered" % mid)
            codes = [fields["c0"], fields["c1"], fields["c2"]]
            if fields["claimed"] != c or codes.count(c) != 1:
                raise ValueError("the claim does not hold the discard %s once" % T.name(c))
            own = [x for x in codes if x != c]
            if Counter(own) - Counter(s.hand):
                raise ValueError("claimed group uses tiles not in the hand")
            ks = sorted(T.kind(x) for x in codes)
            if mid == L.PENG and len(set(ks)) != 1:
                raise ValueError("a peng of different tiles")
            if mid == L.CHI and not (len({T.suit_of(k) for k in ks}) == 1 and T.suit_of(ks[0]) < 3
                                     and [T.rank_of(k) for k in ks] ==
                                     list(range(T.rank_of(ks[0]), T.rank_of(ks[0]) + 3))):
                raise ValueError("a chi that is not a run")
            return ("chi" if mid == L.CHI else "peng", seat, codes)
        if mid == L.GANG:
            if not flags & L.OPT_GANG:
                raise ValueError("no kong was offered")
            codes = [fields["c%d" % i] for i in range(4)]
            if fields["mode"] != L.GANG_MODE_DISCARD or codes.count(c) != 1 or \
                    len({T.kind(x) for x in codes}) != 1 or \
                    Counter([x for x in codes if x != c]) - Counter(s.hand):
                raise ValueError("the kong is not the discard with three tiles of the hand")
            return ("gang", seat, codes)
        raise ValueError("0x%X is not an answer to a claim offer" % mid)

    def apply_claim(self, want, discarder, c):
        kind_, seat, detail = want
        s = self.seats[seat]
        if kind_ == "win":
            return self.make_win(seat, discarder, c)
        self.seats[discarder].discards.pop()
        self.first_turn = [False] * PLAYERS
        if detail is None:        # a computer's peng
            own = [x for x in s.hand if T.kind(x) == T.kind(c)][:2]
            detail = [c] + own
        for x in detail:
            if x != c:
                s.hand.remove(x)
        s.last_drawn = None
        s.claimed[len(s.melds)] = (c, discarder)
        if kind_ == "chi":
            s.melds.append((L.MELD_CHOW, sorted(detail)))
            self.send(L.CHI, L.chi_peng_body(seat, c, detail))
        elif kind_ == "peng":
            s.melds.append((L.MELD_PUNG, detail))
            self.send(L.PENG, L.chi_peng_body(seat, c, detail))
        else:
            s.melds.append((L.MELD_KONG, detail))
            self.send(L.GANG, L.gang_body(seat, c, L.KONG_FROM_DISCARD, detail))
            return seat, True
        return seat, False

    # --- the end of a hand ---------------------------------------------------------
    def make_win(self, winner, source, code, robbed=False):
        """The Outcome of a win, scored by the server's best reading of the
        hand, and its record in the event log."""
        win, flags, v = self.judge(winner, source, code, robbed)
        self.log.note("seat %d wins on %s from seat %d: shape %d, %d points %s" % (
            winner, T.name(code), source, v.shape, v.total, v.counts),
            win=self.win_record(winner, source, win, flags, v))
        return Outcome(winner, source, code, v.shape, v.groups, v.counts, v.total, flags, win.concealed)

    def win_record(self, winner, source, win, flags, verdict):
        """A win as the event log keeps it, enough to score it again: the
        concealed tiles with the winning one, the declared melds, the win
        flags, the winds (as tile codes), the flowers, and this server's
        fans and total (and, in also, the fans of readings that score the
        same)."""
        return {"seat": winner, "source": source, "code": win.win_code,
                "concealed": win.concealed, "melds": [[t, codes] for t, codes in win.melds],
                "flags": flags, "round_wind": 0x300 + 0x10 * win.round_wind,
                "seat_wind": 0x300 + 0x10 * win.seat_wind, "flowers": self.seats[winner].flowers,
                "shape": verdict.shape, "fans": self.fan_words(verdict.counts),
                "also": [self.fan_words(c) for c in verdict.alternatives], "total": verdict.total}

    @staticmethod
    def fan_words(counts):
        return {str(f): n for f, n in sorted(counts.items())}

    def describe_outcome(self, outcome):
        """The hand's outcome in one line, for people reading the log."""
        if outcome is None:
            return "a drawn hand: the wall ran out"
        w = self.seats[outcome.winner]
        if outcome.winner == outcome.source:
            how = "by self-draw"
        else:
            how = "%s of seat %d (%s)" % ("robbing the kong" if outcome.flags & 0x02 else "on the discard",
                                          outcome.source, self.seats[outcome.source].nick)
        return "seat %d (%s) wins %s with %s: %d points: %s" % (
            outcome.winner, w.nick, how, T.name(outcome.code), outcome.total,
            F.describe(outcome.counts))

    def finish_hand(self, outcome):
        changes = [0] * PLAYERS
        self.log.note("outcome of hand %d: %s" % (self.hands_played + 1, self.describe_outcome(outcome)))
        if outcome is None:
            self.log.note("the wall is empty: a drawn hand")
        else:
            w, src, pts = outcome.winner, outcome.source, outcome.total
            for seat in range(PLAYERS):
                if seat == w:
                    continue
                pay = 8 + pts if (w == src or seat == src) else 8
                changes[seat] -= pay
                changes[w] += pay
            winner = self.seats[w]
            winner.level += 1
            kind_ = WIN_KIND_SELF if w == src else WIN_KIND_DISCARD
            self.send(L.WIN_SHOW, L.win_show_body(w, src, outcome.code, outcome.flags, kind_),
                      code=1)
            shown = outcome.concealed
            self.send(L.WIN_SHOW, L.win_show_body(w, src, outcome.code, outcome.flags, 0, shown,
                                                  WIN_SHOW_MS), code=0)
            if w != src and not outcome.flags & 0x02:    # a robbed kong's tile is no discard
                self.seats[src].discards.pop()
            winner.hand = list(outcome.concealed)
        for seat, change in enumerate(changes):
            self.seats[seat].total += change
        self.give_back_trustee()
        self.send(L.HAND_RESULT, self.hand_result_body(outcome, changes))
        self.send(L.HAND_STATE, L.pack(L.HAND_STATE, in_hand=0, between_hands=1))
        if not self.spectator:
            frame = self.wait_for({L.RESULT_ACK}, "the result acknowledgement 0x80035108")
            fields = self.fields(frame)
            if fields is not None and (frame.code != 1 or fields["seat"] != self.client_seat):
                self.log.error("result acknowledged with code %s for seat %d"
                               % (frame.code, fields["seat"]))

    def hand_result_body(self, outcome, changes):
        R = L.RESULT
        body = bytearray(L.HAND_RESULT_BODY)

        def put(off, fmt, *values):
            struct.pack_into("<" + fmt, body, off, *values)

        none = 0xFFFFFFFF
        if outcome is None:
            put(R["drawn"], "I", 1)
            put(R["winner0"], "II", none, none)
            put(R["source0"], "II", none, none)
        else:
            put(R["winner0"], "II", outcome.winner, none)
            put(R["source0"], "II", outcome.source, none)
            put(R["code0"], "II", outcome.code, 0)
            body[R["fans0"]:R["fans0"] + L.FAN_RESULT] = self.fan_result(outcome)
        for seat in range(PLAYERS):
            s = self.seats[seat]
            put(R["score"] + 4 * seat, "i", changes[seat])
            put(R["total"] + 4 * seat, "i", s.total)
            put(R["level"] + 4 * seat, "I", s.level)
            put(R["records"] + 20 * seat, "ii", changes[seat], s.total)
            codes = s.hand[:20]
            put(R["hand_count"] + 4 * seat, "I", len(codes))
            for i, c in enumerate(codes):
                put(R["hand_codes"] + 80 * seat + 4 * i, "I", c)
        put(R["countdown"], "I", self.cfg.result_seconds)
        return bytes(body)

    def fan_result(self, o):
        words = [0] * (L.FAN_RESULT // 4)
        words[L.FR_TOTAL] = o.total
        for fan, n in o.counts.items():
            words[L.FR_COUNTS + fan] = n
        words[L.FR_SHAPE] = o.shape
        s = self.seats[o.winner]
        pool = {}
        for c in o.concealed:
            pool.setdefault(T.kind(c), []).append(c)
        melds = [(t, codes) for t, codes in s.melds]
        for t, ks in o.groups:
            melds.append((t, [pool[k].pop(0) if pool.get(k) else k | 1 for k in ks]))
        raw = bytearray(L.words(*words))
        for i, (t, codes) in enumerate(melds[:6]):
            off = 4 * L.FR_MELDS + L.MELD_RECORD * i
            raw[off:off + L.MELD_RECORD] = L.meld_record(codes[:4], t)
        for i, c in enumerate(sorted(o.concealed)[:14]):
            off = 4 * L.FR_TILES + L.TILE_RECORD * i
            raw[off:off + L.TILE_RECORD] = L.tile_record(c)
        for i, c in enumerate(s.flowers[:8]):
            off = 4 * L.FR_FLOWERS + L.TILE_RECORD * i
            raw[off:off + L.TILE_RECORD] = L.tile_record(c)
        seat_wind = self.seat_wind(o.winner, self.banker)
        tail = {L.FR_GROUPS: 5 if o.shape in H.GROUP_SHAPES else 14,
                L.FR_WIN_CODE: o.code, L.FR_FLOWER_COUNT: len(s.flowers),
                L.FR_ROUND_WIND: 0x300 + 0x10 * self.round_wind,
                L.FR_SEAT_WIND: 0x300 + 0x10 * seat_wind,
                L.FR_EXPOSED: len(s.melds), L.FR_WIN_FLAGS: o.flags}
        for index, value in tail.items():
            struct.pack_into("<I", raw, 4 * index, value)
        return bytes(raw)
