"""A scripted client: it speaks to the table server as the game client
would (login, the first request, ready, the deal acknowledgement, discards,
claims, the win declaration, the result acknowledgement), keeps its own
view of its hand, and records every frame it receives. Tests drive it; a
strategy object decides the seat's moves."""

import socket
import struct
import time

from . import hands as H
from . import layouts as L
from . import tiles as T
from .frame import Frame, FrameReader, encode


class Strategy:
    """Default moves: win when offered, replace flowers, peng when offered,
    otherwise discard the drawn tile (or the planned discards in order)."""

    def __init__(self, discards=(), claim=True, kong=False, chi=False):
        self.discards = list(discards)
        self.claim = claim
        self.kong = kong
        self.chi = chi

    def own_turn(self, peer, flags):
        if flags & L.OPT_WIN:
            return ("win",)
        if flags & L.OPT_FLOWER:
            return ("flower", next(c for c in peer.hand if T.is_flower(c)))
        if flags & L.OPT_GANG and self.kong:
            for c in peer.hand:
                same = [x for x in peer.hand if T.kind(x) == T.kind(c)]
                if len(same) == 4:
                    return ("gang", L.GANG_MODE_CONCEALED, same)
                pung = [m for t, m in peer.melds if t == L.MELD_PUNG and T.kind(m[0]) == T.kind(c)]
                if pung:
                    return ("gang", L.GANG_MODE_ADDED, [c] + pung[0])
        while self.discards:
            c = self.discards.pop(0)
            match = [x for x in peer.hand if x == c or (T.copy_of(c) == 0 and T.kind(x) == c)]
            if match:
                return ("discard", match[0])
        return ("discard", peer.drawn if peer.drawn in peer.hand else peer.hand[-1])

    def claim_offer(self, peer, flags, tile):
        if flags & L.OPT_WIN:
            return ("win",)
        if self.kong and flags & L.OPT_GANG:
            same = [x for x in peer.hand if T.kind(x) == T.kind(tile)]
            return ("gang", L.GANG_MODE_DISCARD, [tile] + same[:3])
        if self.claim and flags & L.OPT_PENG:
            return ("peng",)
        if self.chi and flags & L.OPT_CHI:
            ks = {T.kind(x): x for x in peer.hand}
            for lo in (-2, -1, 0):
                need = [T.kind(tile) + 0x10 * (lo + i) for i in range(3) if lo + i != 0]
                if T.rank_of(tile) + lo >= 0 and all(k in ks for k in need):
                    return ("chi", [ks[k] for k in need])
        return ("pass",)


class Peer:
    def __init__(self, port, user="tester", seat=0, strategy=None, timeout=20.0,
                 keep_alive=False):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self.sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.reader = FrameReader()
        self.user = user
        self.login_seat = seat
        self.seat = seat % 4            # the seat this side plays or watches
        self.strategy = strategy or Strategy()
        self.timeout = timeout
        self.received = []
        self.sent = []
        self.hand = []
        self.melds = []
        self.drawn = None
        self.last_discard = None
        self.fans = None
        self.results = []
        self.closed_by_server = False
        self.spectator = seat > 3
        self.keep_alive = keep_alive    # send 0x201 before every answer
        self.trustee = 0

    # --- wire ---------------------------------------------------------------------
    def send(self, msg_id, body=b"", code=None):
        frame = Frame(msg_id, body, code)
        self.sent.append(frame)
        self.sock.sendall(encode(frame))

    def send_raw(self, data):
        self.sock.sendall(data)

    def recv(self):
        """Next frame; None when the server closed the connection."""
        end = time.monotonic() + self.timeout
        while True:
            frame = self.reader.next_frame()
            if frame:
                self.received.append(frame)
                return frame
            self.sock.settimeout(max(0.05, end - time.monotonic()))
            data = self.sock.recv(65536)
            if not data:
                return None
            self.reader.feed(data)

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass

    def frames(self, msg_id):
        return [f for f in self.received if f.msg_id == msg_id]

    # --- the client's part -------------------------------------------------------------
    def login(self, seat=None):
        seat = self.login_seat if seat is None else seat
        body = (L.fixed_text(self.user, 20) + L.fixed_text("room", 40) + L.fixed_text("", 40)
                + struct.pack("<HHB3x", 7, seat, 3))
        self.send(L.LOGIN, body)
        reply = self.recv()
        self.send(L.FIRST_REQUEST)
        return reply

    def win_body(self, state, source, code):
        """A declaration built from this side's own decomposition."""
        concealed = list(self.hand) + ([] if source == self.seat else [code])
        shapes = H.win_shapes(concealed, self.melds)
        body = bytearray(L.WIN_BODY)
        struct.pack_into("<IIII", body, 0, self.seat, state, source, code)
        if not shapes:
            struct.pack_into("<i", body, 16, -1)
            return bytes(body)
        shape, groups = shapes[0]
        struct.pack_into("<iII", body, 16, shape, 5 if groups else 14, len(self.melds))
        pool = {}
        for c in concealed:
            pool.setdefault(T.kind(c), []).append(c)
        records = list(self.melds) + [(t, [pool[k].pop() for k in ks]) for t, ks in groups]
        for i, (t, codes) in enumerate(records):
            body[28 + 52 * i:28 + 52 * (i + 1)] = L.meld_record(codes, t)
        for i, c in enumerate(sorted(concealed)[:14]):
            body[340 + 12 * i:340 + 12 * (i + 1)] = L.tile_record(c)
        return bytes(body)

    def act(self, decision, state, source=None, tile=None):
        if self.keep_alive:
            self.send(L.KEEP_ALIVE)
        kind = decision[0]
        if kind == "discard":
            self.send(L.DISCARD, L.words(self.seat, state, decision[1], 0))
        elif kind == "flower":
            self.send(L.FLOWER, L.words(self.seat, state, decision[1]))
        elif kind == "win":
            code = tile if tile is not None else (self.drawn or self.hand[-1])
            self.send(L.WIN, self.win_body(state, self.seat if source is None else source, code))
        elif kind == "raw":
            self.send(decision[1], decision[2](state) if callable(decision[2]) else decision[2],
                      *decision[3:])
        elif kind == "peng":
            own = [c for c in self.hand if T.kind(c) == T.kind(tile)][:2]
            self.send(L.PENG, L.words(self.seat, state, tile, tile, *own))
        elif kind == "chi":
            group = sorted(decision[1] + [tile])
            self.send(L.CHI, L.words(self.seat, state, tile, *group))
        elif kind == "gang":
            mode, codes = decision[1], decision[2]
            self.send(L.GANG, L.words(self.seat, state, codes[0], mode, *codes))
        elif kind == "pass":
            self.send(L.PASS, L.words(self.seat, state, 0), code=0)
        elif kind == "trustee":
            self.send(L.TRUSTEE_REQUEST, L.words(decision[1]) + L.fixed_text(self.user, 20))

    def play(self, hands=1, ready=True, max_frames=5000):
        """Play until the server closes the session. Returns the frames."""
        hands_left = hands
        for _ in range(max_frames):
            frame = self.recv()
            if frame is None:
                return self.received
            mid = frame.msg_id
            w = lambda i: struct.unpack_from("<I", frame.body, 4 * i)[0]
            if mid == L.SERVER_CLOSE:
                self.closed_by_server = True
                return self.received
            if mid == L.FANS_LIST:
                self.fans = (w(0), struct.unpack_from("<i", frame.body, 4)[0], frame.body[8:])
            elif mid == L.GAME_INFO and ready and w(32) & 0x20 and not self.spectator:
                self.send_ready()
            elif mid == L.TRUSTEE_NOTICE and L.cstring(frame.body[4:24]) == self.user:
                # Code 1 is the seat's new state; another code refuses the
                # seat's own request and changes nothing.
                if frame.code == 1:
                    self.trustee = struct.unpack_from("<H", frame.body, 0)[0]
                    answer = getattr(self.strategy, "on_trustee", lambda peer, kind: None)(self, self.trustee)
                    if answer:
                        self.act(answer, 0)
            elif mid == L.DEAL:
                n = w(2)
                self.hand = [w(3 + i) for i in range(n)]
                self.melds = []
                self.drawn = None
                if not self.spectator:
                    self.send(L.DEAL_ACK, L.words(self.seat), code=0)
            elif mid == L.DRAW and w(0) == self.seat:
                self.hand.append(w(4))
                self.drawn = w(4)
            elif mid in (L.DISCARD, L.FLOWER, L.LISTEN):
                if w(0) == self.seat and w(2) in self.hand:
                    self.hand.remove(w(2))
                    self.drawn = None
                if mid in (L.DISCARD, L.LISTEN):
                    self.last_discard = (w(0), w(2))
            elif mid in (L.CHI, L.PENG) and w(0) == self.seat:
                codes = [w(3), w(4), w(5)]
                for c in codes:
                    if c != w(2) and c in self.hand:
                        self.hand.remove(c)
                self.melds.append((L.MELD_CHOW if mid == L.CHI else L.MELD_PUNG, codes))
                self.drawn = None
            elif mid == L.GANG and w(0) == self.seat:
                codes = [w(4), w(5), w(6), w(7)]
                for c in codes:
                    if c in self.hand:
                        self.hand.remove(c)
                if w(3) == L.KONG_ADDED:
                    self.melds = [(L.MELD_KONG, m + [w(2)]) if t == L.MELD_PUNG and
                                  T.kind(m[0]) == T.kind(w(2)) else (t, m) for t, m in self.melds]
                else:
                    self.melds.append((L.MELD_CONCEALED_KONG if w(3) == L.KONG_CONCEALED
                                       else L.MELD_KONG, codes))
            elif mid == L.HAND_UPDATE and w(0) == self.seat and not self.spectator \
                    and self.trustee == 0:
                state, flags = w(1), w(2)
                if flags & L.OPT_OWN_TURN:
                    self.act(self.strategy.own_turn(self, flags), state)
                else:
                    seat, tile = self.last_discard
                    decision = self.strategy.claim_offer(self, flags, tile)
                    self.act(decision, state, source=seat, tile=tile)
            elif mid == L.HAND_RESULT:
                self.results.append(frame)
                hands_left -= 1
                if not self.spectator:
                    self.send(L.RESULT_ACK, L.words(self.seat, 0), code=1)
                    if ready:
                        self.send_ready()
        raise AssertionError("the hand did not end within %d frames" % max_frames)

    def send_ready(self):
        version, checksum, _ = self.fans or (0, 0, b"")
        self.send(L.READY, struct.pack("<IIIIiI", self.seat, 1, 0, version, checksum, 1001))
