"""The official scoring of a won hand: the 81 fans of the competition rules
(88 down to 1 point), with the fans each one leaves uncounted, the
combination rules for chows and pungs, and flowers at 1 point each on top.

A won hand is described by a Win. score() tries every reading of the hand
(shape, groups, and which group the winning tile completes) and keeps the
one with the highest total.

Tiles are kinds here (code & 0xFF0): suit * 0x100 + rank * 0x10.
"""

from collections import Counter

from . import hands as H
from . import tiles as T
from .layouts import (MELD_CHOW, MELD_PUNG, MELD_PAIR, MELD_KONG, MELD_CONCEALED_KONG,
                      MELD_KNITTED)

# --- the fan table ----------------------------------------------------------------

(BIG_FOUR_WINDS, BIG_THREE_DRAGONS, ALL_GREEN, NINE_GATES, FOUR_KONGS, SEVEN_SHIFTED_PAIRS,
 THIRTEEN_ORPHANS, ALL_TERMINALS, LITTLE_FOUR_WINDS, LITTLE_THREE_DRAGONS, ALL_HONOURS,
 FOUR_CONCEALED_PUNGS, PURE_TERMINAL_CHOWS, QUADRUPLE_CHOW, FOUR_PURE_SHIFTED_PUNGS,
 FOUR_PURE_SHIFTED_CHOWS, THREE_KONGS, ALL_TERMINALS_AND_HONOURS, SEVEN_PAIRS,
 GREATER_HONOURS_KNITTED, ALL_EVEN_PUNGS, FULL_FLUSH, PURE_TRIPLE_CHOW, PURE_SHIFTED_PUNGS,
 UPPER_TILES, MIDDLE_TILES, LOWER_TILES, PURE_STRAIGHT, THREE_SUITED_TERMINAL_CHOWS,
 PURE_SHIFTED_CHOWS, ALL_FIVES, TRIPLE_PUNG, THREE_CONCEALED_PUNGS, LESSER_HONOURS_KNITTED,
 KNITTED_STRAIGHT, UPPER_FOUR, LOWER_FOUR, BIG_THREE_WINDS, MIXED_STRAIGHT, REVERSIBLE_TILES,
 MIXED_TRIPLE_CHOW, MIXED_SHIFTED_PUNGS, CHICKEN_HAND, LAST_TILE_DRAW, LAST_TILE_CLAIM,
 OUT_WITH_REPLACEMENT, ROBBING_THE_KONG, ALL_PUNGS, HALF_FLUSH, MIXED_SHIFTED_CHOWS, ALL_TYPES,
 MELDED_HAND, TWO_CONCEALED_KONGS, TWO_DRAGON_PUNGS, OUTSIDE_HAND, FULLY_CONCEALED,
 TWO_MELDED_KONGS, LAST_TILE, DRAGON_PUNG, PREVALENT_WIND, SEAT_WIND, CONCEALED_HAND,
 ALL_CHOWS, TILE_HOG, DOUBLE_PUNG, TWO_CONCEALED_PUNGS, CONCEALED_KONG, ALL_SIMPLES,
 PURE_DOUBLE_CHOW, MIXED_DOUBLE_CHOW, SHORT_STRAIGHT, TWO_TERMINAL_CHOWS,
 PUNG_OF_TERMINALS_OR_HONOURS, MELDED_KONG, ONE_VOIDED_SUIT, NO_HONOURS, EDGE_WAIT,
 CLOSED_WAIT, SINGLE_WAIT, SELF_DRAWN, FLOWER_TILES) = range(81)

# (name, points) by fan id: the official 81.
FANS = (
    ("大四喜", 88), ("大三元", 88), ("绿一色", 88), ("九莲宝灯", 88), ("四杠", 88),
    ("连七对", 88), ("十三幺", 88),
    ("清幺九", 64), ("小四喜", 64), ("小三元", 64), ("字一色", 64), ("四暗刻", 64),
    ("一色双龙会", 64),
    ("一色四同顺", 48), ("一色四节高", 48),
    ("一色四步高", 32), ("三杠", 32), ("混幺九", 32),
    ("七小对", 24), ("七星不靠", 24), ("全双刻", 24), ("清一色", 24), ("一色三同顺", 24),
    ("一色三节高", 24), ("全大", 24), ("全中", 24), ("全小", 24),
    ("青龙", 16), ("三色双龙会", 16), ("一色三步高", 16), ("全带五", 16), ("三同刻", 16),
    ("三暗刻", 16),
    ("全不靠", 12), ("组合龙", 12), ("大于五", 12), ("小于五", 12), ("三风刻", 12),
    ("花龙", 8), ("推不倒", 8), ("三色三同顺", 8), ("三色三节高", 8), ("无番和", 8),
    ("妙手回春", 8), ("海底捞月", 8), ("杠上开花", 8), ("抢杠和", 8),
    ("碰碰和", 6), ("混一色", 6), ("三色三步高", 6), ("五门齐", 6), ("全求人", 6),
    ("双暗杠", 6), ("双箭刻", 6),
    ("全带幺", 4), ("不求人", 4), ("双明杠", 4), ("和绝张", 4),
    ("箭刻", 2), ("圈风刻", 2), ("门风刻", 2), ("门前清", 2), ("平和", 2), ("四归一", 2),
    ("双同刻", 2), ("双暗刻", 2), ("暗杠", 2), ("断幺九", 2),
    ("一般高", 1), ("喜相逢", 1), ("连六", 1), ("老少配", 1), ("幺九刻", 1), ("明杠", 1),
    ("缺一门", 1), ("无字", 1), ("边张", 1), ("坎张", 1), ("单钓将", 1), ("自摸", 1),
    ("花牌", 1),
)
POINTS = {fan: points for fan, (_, points) in enumerate(FANS)}
NAMES = {fan: name for fan, (name, _) in enumerate(FANS)}

# The fans that a fan leaves uncounted because it holds them already.
EXCLUDES = {
    BIG_FOUR_WINDS: (LITTLE_FOUR_WINDS, BIG_THREE_WINDS, ALL_PUNGS, PREVALENT_WIND, SEAT_WIND,
                     PUNG_OF_TERMINALS_OR_HONOURS),
    BIG_THREE_DRAGONS: (LITTLE_THREE_DRAGONS, TWO_DRAGON_PUNGS, DRAGON_PUNG),
    ALL_GREEN: (HALF_FLUSH, ONE_VOIDED_SUIT),
    NINE_GATES: (FULL_FLUSH, CONCEALED_HAND, FULLY_CONCEALED, ONE_VOIDED_SUIT, NO_HONOURS,
                 PUNG_OF_TERMINALS_OR_HONOURS),
    FOUR_KONGS: (THREE_KONGS, TWO_MELDED_KONGS, TWO_CONCEALED_KONGS, MELDED_KONG, CONCEALED_KONG,
                 ALL_PUNGS, SINGLE_WAIT),
    SEVEN_SHIFTED_PAIRS: (SEVEN_PAIRS, FULL_FLUSH, CONCEALED_HAND, FULLY_CONCEALED,
                          ONE_VOIDED_SUIT, NO_HONOURS, SINGLE_WAIT),
    THIRTEEN_ORPHANS: (ALL_TERMINALS_AND_HONOURS, ALL_TYPES, CONCEALED_HAND, FULLY_CONCEALED,
                       SINGLE_WAIT),
    ALL_TERMINALS: (ALL_TERMINALS_AND_HONOURS, ALL_PUNGS, OUTSIDE_HAND,
                    PUNG_OF_TERMINALS_OR_HONOURS, DOUBLE_PUNG, NO_HONOURS),
    LITTLE_FOUR_WINDS: (BIG_THREE_WINDS,),
    LITTLE_THREE_DRAGONS: (TWO_DRAGON_PUNGS, DRAGON_PUNG),
    ALL_HONOURS: (ALL_TERMINALS_AND_HONOURS, ALL_PUNGS, OUTSIDE_HAND,
                  PUNG_OF_TERMINALS_OR_HONOURS),
    FOUR_CONCEALED_PUNGS: (THREE_CONCEALED_PUNGS, TWO_CONCEALED_PUNGS, ALL_PUNGS, CONCEALED_HAND,
                           FULLY_CONCEALED),
    PURE_TERMINAL_CHOWS: (SEVEN_PAIRS, FULL_FLUSH, ALL_CHOWS, PURE_DOUBLE_CHOW,
                          TWO_TERMINAL_CHOWS, ONE_VOIDED_SUIT, NO_HONOURS),
    QUADRUPLE_CHOW: (PURE_TRIPLE_CHOW, PURE_SHIFTED_PUNGS, PURE_DOUBLE_CHOW, TILE_HOG),
    FOUR_PURE_SHIFTED_PUNGS: (PURE_SHIFTED_PUNGS, PURE_TRIPLE_CHOW, ALL_PUNGS),
    FOUR_PURE_SHIFTED_CHOWS: (PURE_SHIFTED_CHOWS, SHORT_STRAIGHT, TWO_TERMINAL_CHOWS),
    THREE_KONGS: (TWO_MELDED_KONGS, TWO_CONCEALED_KONGS, MELDED_KONG, CONCEALED_KONG),
    ALL_TERMINALS_AND_HONOURS: (ALL_PUNGS, OUTSIDE_HAND, PUNG_OF_TERMINALS_OR_HONOURS),
    SEVEN_PAIRS: (CONCEALED_HAND, FULLY_CONCEALED, SINGLE_WAIT),
    GREATER_HONOURS_KNITTED: (LESSER_HONOURS_KNITTED, ALL_TYPES, CONCEALED_HAND, FULLY_CONCEALED,
                              SINGLE_WAIT),
    ALL_EVEN_PUNGS: (ALL_PUNGS, ALL_SIMPLES, NO_HONOURS),
    FULL_FLUSH: (ONE_VOIDED_SUIT, NO_HONOURS),
    PURE_TRIPLE_CHOW: (PURE_SHIFTED_PUNGS, PURE_DOUBLE_CHOW),
    PURE_SHIFTED_PUNGS: (PURE_TRIPLE_CHOW,),
    UPPER_TILES: (UPPER_FOUR, NO_HONOURS),
    MIDDLE_TILES: (ALL_SIMPLES, NO_HONOURS),
    LOWER_TILES: (LOWER_FOUR, NO_HONOURS),
    PURE_STRAIGHT: (SHORT_STRAIGHT, TWO_TERMINAL_CHOWS),
    THREE_SUITED_TERMINAL_CHOWS: (ALL_CHOWS, MIXED_DOUBLE_CHOW, TWO_TERMINAL_CHOWS, NO_HONOURS),
    ALL_FIVES: (ALL_SIMPLES, NO_HONOURS),
    TRIPLE_PUNG: (DOUBLE_PUNG,),
    THREE_CONCEALED_PUNGS: (TWO_CONCEALED_PUNGS,),
    LESSER_HONOURS_KNITTED: (ALL_TYPES, CONCEALED_HAND, FULLY_CONCEALED, SINGLE_WAIT),
    UPPER_FOUR: (NO_HONOURS,),
    LOWER_FOUR: (NO_HONOURS,),
    REVERSIBLE_TILES: (ONE_VOIDED_SUIT,),
    LAST_TILE_DRAW: (SELF_DRAWN,),
    OUT_WITH_REPLACEMENT: (SELF_DRAWN,),
    ROBBING_THE_KONG: (LAST_TILE,),
    HALF_FLUSH: (ONE_VOIDED_SUIT,),
    MELDED_HAND: (SINGLE_WAIT,),
    TWO_CONCEALED_KONGS: (CONCEALED_KONG, TWO_CONCEALED_PUNGS),
    TWO_DRAGON_PUNGS: (DRAGON_PUNG,),
    FULLY_CONCEALED: (CONCEALED_HAND, SELF_DRAWN),
    TWO_MELDED_KONGS: (MELDED_KONG,),
    ALL_CHOWS: (NO_HONOURS,),
    ALL_SIMPLES: (NO_HONOURS,),
}

# Fans whose hand is concealed by its nature: they leave 门前清 and 不求人
# uncounted, and a self-drawn win of theirs counts 自摸 instead.
CONCEALED_BY_NATURE = (NINE_GATES, SEVEN_SHIFTED_PAIRS, THIRTEEN_ORPHANS, FOUR_CONCEALED_PUNGS,
                       SEVEN_PAIRS, GREATER_HONOURS_KNITTED, LESSER_HONOURS_KNITTED)

# Fans that hold every terminal and honour pung of the hand (九莲宝灯's
# are its 111 and 999).
ALL_PUNGS_OF_TERMINALS = (ALL_TERMINALS, ALL_TERMINALS_AND_HONOURS, ALL_HONOURS, BIG_FOUR_WINDS,
                          NINE_GATES)
# Fans that hold every wind pung of the hand.
ALL_WIND_PUNGS = (BIG_THREE_WINDS, LITTLE_FOUR_WINDS, BIG_FOUR_WINDS)

GREEN = frozenset([T.code(1, r, 0) for r in (1, 2, 3, 5, 7)] + [T.code(4, 1, 0)])
REVERSIBLE = frozenset([T.code(2, r, 0) for r in (0, 1, 2, 3, 4, 7, 8)] +
                       [T.code(1, r, 0) for r in (1, 3, 4, 5, 7, 8)] + [T.code(4, 2, 0)])
NUMBER_SUITS = (0, 1, 2)


class Win:
    """A won hand as the table saw it.

    concealed: codes of the concealed tiles, the winning tile among them;
    melds: the declared melds (type, codes), concealed kongs included;
    win_code: the winning tile; self_drawn; wall_end: won on the wall's
    last tile (self-drawn) or on the discard after it; kong_replacement:
    self-drawn on a kong's replacement tile; robbed_kong: won on a tile
    added to a kong; last_copy: the other three tiles of the winning kind
    lie open on the table; seat_wind and round_wind: 0-3 (east-north);
    flowers: the flower and season tiles laid out."""

    def __init__(self, concealed, melds, win_code, self_drawn, wall_end=False,
                 kong_replacement=False, robbed_kong=False, last_copy=False, seat_wind=0,
                 round_wind=0, flowers=0):
        self.concealed = list(concealed)
        self.melds = [(t, list(codes)) for t, codes in melds]
        self.win_code = win_code
        self.self_drawn = bool(self_drawn)
        self.wall_end = bool(wall_end)
        self.kong_replacement = bool(kong_replacement)
        self.robbed_kong = bool(robbed_kong)
        self.last_copy = bool(last_copy)
        self.seat_wind = seat_wind
        self.round_wind = round_wind
        self.flowers = flowers


class Verdict:
    """The best reading of a won hand: its shape and concealed groups, the
    fan counts {fan id: count}, the total with flowers, and the points that
    count toward the minimum (the total without flowers). alternatives: the
    fan counts of other readings with the same total (a tile that fits the
    pair or a chow, chows that can be grouped two ways), which the rules
    take as equally right."""

    def __init__(self, shape, groups, counts):
        self.shape = shape
        self.groups = groups
        self.counts = {f: n for f, n in counts.items() if n > 0}
        self.total = sum(POINTS[f] * n for f, n in self.counts.items())
        self.points = self.total - self.counts.get(FLOWER_TILES, 0) * POINTS[FLOWER_TILES]
        self.alternatives = []

    def describe(self):
        return describe(self.counts)


def describe(counts):
    """'门前清 2, 自摸 1' in fan-id order: each fan with its points (times
    its count)."""
    return ", ".join("%s %d" % (NAMES.get(f, "fan %d" % f), POINTS.get(f, 0) * n)
                     for f, n in sorted(counts.items()) if n)


# --- helpers ------------------------------------------------------------------------

def _suit(k):
    return T.suit_of(k)


def _rank(k):
    return T.rank_of(k)


def _is_number(k):
    return _suit(k) < 3


def _is_terminal(k):
    return _is_number(k) and _rank(k) in (0, 8)


def _is_honour(k):
    return _suit(k) in (T.WINDS, T.DRAGONS)


class _Set:
    """One of the four sets of a hand: kind 'chow', 'pung' or 'kong' (first
    tile's kind), knitted triples as 'knitted'. concealed: a concealed pung
    or kong; melded: declared with a claim (chow, pung, exposed kong)."""

    def __init__(self, what, first, concealed, melded):
        self.what = what
        self.first = first
        self.concealed = concealed
        self.melded = melded

    @property
    def suit(self):
        return _suit(self.first)

    @property
    def rank(self):
        return _rank(self.first)

    def kinds(self):
        if self.what == "chow":
            return [self.first, self.first + 0x10, self.first + 0x20]
        if self.what == "knitted":
            return [self.first, self.first + 0x30, self.first + 0x60]
        return [self.first] * (4 if self.what == "kong" else 3)

    @property
    def is_pung(self):
        return self.what in ("pung", "kong")


def _meld_set(meld_type, codes):
    first = min(T.kind(c) for c in codes)
    if meld_type == MELD_CHOW:
        return _Set("chow", first, False, True)
    if meld_type == MELD_PUNG:
        return _Set("pung", first, False, True)
    if meld_type == MELD_KONG:
        return _Set("kong", first, False, True)
    if meld_type == MELD_CONCEALED_KONG:
        return _Set("kong", first, True, False)
    raise ValueError("meld type %d is no declared meld" % meld_type)


# --- composition fans: what the 14 tiles are made of ------------------------------------

def _composition(tiles, counts):
    """Fans that follow from the tiles alone (kinds, kongs' fourth tiles
    included)."""
    suits = {_suit(k) for k in tiles}
    numbers = suits & set(NUMBER_SUITS)
    honours = bool(suits & {T.WINDS, T.DRAGONS})
    number_ranks = [_rank(k) for k in tiles if _is_number(k)]
    if not numbers:
        counts[ALL_HONOURS] = 1
    elif len(numbers) == 1:
        counts[HALF_FLUSH if honours else FULL_FLUSH] = 1
    if len(numbers) == 2:
        counts[ONE_VOIDED_SUIT] = 1
    if numbers == set(NUMBER_SUITS) and T.WINDS in suits and T.DRAGONS in suits:
        counts[ALL_TYPES] = 1
    if not honours:
        counts[NO_HONOURS] = 1
        if all(1 <= r <= 7 for r in number_ranks):
            counts[ALL_SIMPLES] = 1
        if all(r >= 6 for r in number_ranks):
            counts[UPPER_TILES] = 1
        elif all(3 <= r <= 5 for r in number_ranks):
            counts[MIDDLE_TILES] = 1
        elif all(r <= 2 for r in number_ranks):
            counts[LOWER_TILES] = 1
        if all(r >= 5 for r in number_ranks):
            counts[UPPER_FOUR] = 1
        elif all(r <= 3 for r in number_ranks):
            counts[LOWER_FOUR] = 1
    if all(k in REVERSIBLE for k in tiles):
        counts[REVERSIBLE_TILES] = 1
    if all(k in GREEN for k in tiles):
        counts[ALL_GREEN] = 1
    if all(_is_terminal(k) or _is_honour(k) for k in tiles):
        counts[ALL_TERMINALS if not honours else ALL_TERMINALS_AND_HONOURS] = 1


# --- chow and pung combinations ------------------------------------------------------

def _chow_pair_fan(a, b):
    """The one fan two chows (suit, start) make together, or None."""
    if a == b:
        return PURE_DOUBLE_CHOW
    if a[1] == b[1]:
        return MIXED_DOUBLE_CHOW
    if a[0] == b[0] and abs(a[1] - b[1]) == 3:
        return SHORT_STRAIGHT
    if a[0] == b[0] and {a[1], b[1]} == {0, 6}:
        return TWO_TERMINAL_CHOWS
    return None


def _chow_triple_fan(chows):
    """The best fan three chows (suit, start) make together, or None."""
    suits = {s for s, _ in chows}
    starts = sorted(r for _, r in chows)
    if len(suits) == 1:
        if starts[0] == starts[2]:
            return PURE_TRIPLE_CHOW
        if starts == [0, 3, 6]:
            return PURE_STRAIGHT
        step = starts[1] - starts[0]
        if step in (1, 2) and starts[2] - starts[1] == step:
            return PURE_SHIFTED_CHOWS
        return None
    if len(suits) == 3:
        if starts[0] == starts[2]:
            return MIXED_TRIPLE_CHOW
        if starts == [0, 3, 6]:
            return MIXED_STRAIGHT
        if starts[1] == starts[0] + 1 and starts[2] == starts[1] + 1:
            return MIXED_SHIFTED_CHOWS
    return None


def _forest(items, pair_fan, joined=()):
    """Pair fans among sets under the rule that a set may be combined with
    one already combined only once: every pair counted brings in a set not
    combined before, so the pairs form a forest. Sets in joined start as one
    combined group. Returns a Counter of pair fans."""
    group = list(range(len(items)))

    def root(i):
        while group[i] != i:
            group[i] = group[group[i]]
            i = group[i]
        return i

    for i in joined[1:]:
        group[root(i)] = root(joined[0])
    edges = []
    for i in range(len(items)):
        for j in range(i + 1, len(items)):
            fan = pair_fan(items[i], items[j])
            if fan is not None:
                edges.append((fan, i, j))
    out = Counter()
    for fan, i, j in sorted(edges):
        a, b = root(i), root(j)
        if a != b:
            group[a] = b
            out[fan] += 1
    return out


def _chow_fans(chows, pair):
    """Fans of the hand's chows, each (suit, start), with the pair's kind."""
    best = Counter()
    if len(chows) == 4:
        per_suit = Counter(chows)
        ends = {(s, r) for s, r in chows}
        if pair is not None and _is_number(pair) and _rank(pair) == 4:
            ps = _suit(pair)
            if per_suit[(ps, 0)] == 2 and per_suit[(ps, 6)] == 2:
                return Counter({PURE_TERMINAL_CHOWS: 1})
            others = [s for s in NUMBER_SUITS if s != ps]
            if all((s, 0) in ends and (s, 6) in ends for s in others):
                return Counter({THREE_SUITED_TERMINAL_CHOWS: 1})
        suits = {s for s, _ in chows}
        starts = sorted(r for _, r in chows)
        if len(suits) == 1:
            if starts[0] == starts[3]:
                return Counter({QUADRUPLE_CHOW: 1})
            step = starts[1] - starts[0]
            if step in (1, 2) and starts == [starts[0] + step * i for i in range(4)]:
                return Counter({FOUR_PURE_SHIFTED_CHOWS: 1})
    candidates = [_forest(chows, _chow_pair_fan)]
    n = len(chows)
    for skip in range(n) if n == 4 else ([None] if n == 3 else []):
        trio = [i for i in range(n) if i != skip]
        fan = _chow_triple_fan([chows[i] for i in trio])
        if fan is None:
            continue
        found = Counter({fan: 1})
        found.update(_forest(chows, _chow_pair_fan, joined=trio))
        candidates.append(found)
    for found in candidates:
        if _points(found) > _points(best):
            best = found
    return best


def _pung_pair_fan(a, b):
    if _is_number(a) and _is_number(b) and _suit(a) != _suit(b) and _rank(a) == _rank(b):
        return DOUBLE_PUNG
    return None


def _pung_triple_fan(kinds):
    if not all(_is_number(k) for k in kinds):
        return None
    suits = {_suit(k) for k in kinds}
    ranks = sorted(_rank(k) for k in kinds)
    if len(suits) == 3 and ranks[0] == ranks[2]:
        return TRIPLE_PUNG
    if ranks[1] == ranks[0] + 1 and ranks[2] == ranks[1] + 1:
        if len(suits) == 1:
            return PURE_SHIFTED_PUNGS
        if len(suits) == 3:
            return MIXED_SHIFTED_PUNGS
    return None


def _pung_fans(pungs):
    """Fans of the number pungs and kongs (their kinds) combined."""
    if len(pungs) == 4 and len({_suit(k) for k in pungs}) == 1:
        ranks = sorted(_rank(k) for k in pungs)
        if ranks == list(range(ranks[0], ranks[0] + 4)):
            return Counter({FOUR_PURE_SHIFTED_PUNGS: 1})
    best = _forest(pungs, _pung_pair_fan)
    n = len(pungs)
    for skip in range(n) if n == 4 else ([None] if n == 3 else []):
        trio = [i for i in range(n) if i != skip]
        fan = _pung_triple_fan([pungs[i] for i in trio])
        if fan is None:
            continue
        found = Counter({fan: 1})
        found.update(_forest(pungs, _pung_pair_fan, joined=trio))
        if _points(found) > _points(best):
            best = found
    return best


def _points(counts):
    return sum(POINTS[f] * n for f, n in counts.items())


# --- the honour pungs, the kongs and the concealed pungs --------------------------------

def _honour_fans(sets, pair, win, counts):
    winds = [s for s in sets if s.is_pung and s.suit == T.WINDS]
    dragons = [s for s in sets if s.is_pung and s.suit == T.DRAGONS]
    wind_pair = pair is not None and _suit(pair) == T.WINDS
    dragon_pair = pair is not None and _suit(pair) == T.DRAGONS
    if len(winds) == 4:
        counts[BIG_FOUR_WINDS] = 1
    elif len(winds) == 3:
        counts[LITTLE_FOUR_WINDS if wind_pair else BIG_THREE_WINDS] = 1
    if len(dragons) == 3:
        counts[BIG_THREE_DRAGONS] = 1
    elif len(dragons) == 2:
        counts[LITTLE_THREE_DRAGONS if dragon_pair else TWO_DRAGON_PUNGS] = 1
    elif len(dragons) == 1:
        counts[DRAGON_PUNG] = 1
    for s in winds:
        if s.rank == win.round_wind:
            counts[PREVALENT_WIND] = 1
        if s.rank == win.seat_wind:
            counts[SEAT_WIND] = 1


def _terminal_pungs(sets, win, counts):
    """幺九刻: terminal pungs, and wind pungs that no wind fan holds."""
    if any(counts.get(f) for f in ALL_PUNGS_OF_TERMINALS):
        return
    n = 0
    winds_held = any(counts.get(f) for f in ALL_WIND_PUNGS)
    for s in sets:
        if not s.is_pung:
            continue
        if _is_terminal(s.first):
            n += 1
        elif s.suit == T.WINDS and not winds_held and s.rank not in (win.round_wind, win.seat_wind):
            n += 1
    if n > 0:
        counts[PUNG_OF_TERMINALS_OR_HONOURS] = n


def _kong_fans(sets, counts):
    kongs = [s for s in sets if s.what == "kong"]
    melded = sum(1 for s in kongs if not s.concealed)
    hidden = len(kongs) - melded
    concealed_sets = sum(1 for s in sets if s.is_pung and s.concealed)
    if len(kongs) == 4:
        counts[FOUR_KONGS] = 1
    elif len(kongs) == 3:
        counts[THREE_KONGS] = 1
    elif len(kongs) == 2:
        if melded == 2:
            counts[TWO_MELDED_KONGS] = 1
        elif hidden == 2:
            counts[TWO_CONCEALED_KONGS] = 1
        else:
            counts[MELDED_KONG] = counts[CONCEALED_KONG] = 1
    elif melded:
        counts[MELDED_KONG] = 1
    elif hidden:
        counts[CONCEALED_KONG] = 1
    if concealed_sets == 4:
        counts[FOUR_CONCEALED_PUNGS] = 1
    elif concealed_sets == 3:
        counts[THREE_CONCEALED_PUNGS] = 1
    elif concealed_sets == 2:
        counts[TWO_CONCEALED_PUNGS] = 1


# --- the hand as a whole -------------------------------------------------------------

def _all_tiles(win):
    tiles = [T.kind(c) for c in win.concealed]
    for _, codes in win.melds:
        tiles += [T.kind(c) for c in codes]
    return tiles


def _tile_hogs(tiles, sets):
    """四归一: kinds with all four tiles in the hand, not as a kong."""
    kong_kinds = {s.first for s in sets if s.what == "kong"}
    return sum(1 for k, n in Counter(tiles).items() if n == 4 and k not in kong_kinds)


def _flag_fans(win, counts):
    if win.wall_end:
        counts[LAST_TILE_DRAW if win.self_drawn else LAST_TILE_CLAIM] = 1
    if win.kong_replacement and win.self_drawn:
        counts[OUT_WITH_REPLACEMENT] = 1
    if win.robbed_kong:
        counts[ROBBING_THE_KONG] = 1
    if win.last_copy:
        counts[LAST_TILE] = 1


def _concealment(win, counts, concealed_hand, melded_sets):
    if concealed_hand:
        counts[FULLY_CONCEALED if win.self_drawn else CONCEALED_HAND] = 1
    elif melded_sets == 4 and not win.self_drawn:
        counts[MELDED_HAND] = 1


def _finish(win, counts):
    """Drops what the counted fans leave uncounted, settles 自摸, 无番和
    and the flowers."""
    for fan in sorted(counts):
        if counts.get(fan):
            for other in EXCLUDES.get(fan, ()):
                counts.pop(other, None)
    if win.self_drawn and not any(counts.get(f) for f in
                                  (FULLY_CONCEALED, LAST_TILE_DRAW, OUT_WITH_REPLACEMENT)):
        counts[SELF_DRAWN] = 1
    counts = Counter({f: n for f, n in counts.items() if n > 0})
    if not counts:
        counts[CHICKEN_HAND] = 1
    if win.flowers:
        counts[FLOWER_TILES] = win.flowers
    return counts


def _wait_fan(group_what, group_first, win_kind):
    """The wait fan of the winning tile's place in its group, or None."""
    if group_what == "pair":
        return SINGLE_WAIT
    if group_what == "chow":
        r, w = _rank(group_first), _rank(win_kind)
        if w == r + 1:
            return CLOSED_WAIT
        if (r == 0 and w == 2) or (r == 6 and w == 6):
            return EDGE_WAIT
    return None


def _score_groups(win, shape, groups, place, single_wait):
    """Fans of a reading with sets: the declared melds, the concealed groups
    (pair last) and the index of the concealed group the winning tile
    completes (place)."""
    win_kind = T.kind(win.win_code)
    sets = [_meld_set(t, codes) for t, codes in win.melds]
    knitted = 0
    for i, (t, ks) in enumerate(groups[:-1]):
        first = min(ks)
        if t == MELD_CHOW:
            sets.append(_Set("chow", first, False, False))
        elif t == MELD_KNITTED:
            sets.append(_Set("knitted", first, False, False))
            knitted += 1
        else:
            # A pung completed by another's discard is not concealed.
            sets.append(_Set("pung", first, win.self_drawn or i != place, False))
    pair = groups[-1][1][0]
    tiles = _all_tiles(win)
    counts = Counter()
    _composition(tiles, counts)
    if knitted:
        counts[KNITTED_STRAIGHT] = 1
    real = [s for s in sets if s.what != "knitted"]
    chows = [(s.suit, s.rank) for s in real if s.what == "chow"]
    pungs = [s for s in real if s.is_pung]
    counts.update(_chow_fans(chows, pair))
    counts.update(_pung_fans([s.first for s in pungs if _is_number(s.first)]))
    _honour_fans(real, pair, win, counts)
    _kong_fans(real, counts)
    if len(pungs) == 4:
        counts[ALL_PUNGS] = 1
    if len(chows) + knitted == 4 and _is_number(pair):
        counts[ALL_CHOWS] = 1
    every = [s.kinds() for s in sets] + [[pair, pair]]
    if not knitted:
        if all(any(_is_terminal(k) or _is_honour(k) for k in g) for g in every):
            counts[OUTSIDE_HAND] = 1
        if all(any(_is_number(k) and _rank(k) == 4 for k in g) for g in every):
            counts[ALL_FIVES] = 1
        if len(pungs) == 4 and all(_is_number(k) and _rank(k) % 2 == 1 for g in every for k in g):
            counts[ALL_EVEN_PUNGS] = 1
    hogs = _tile_hogs(tiles, sets)
    if hogs:
        counts[TILE_HOG] = hogs
    if not win.melds and _is_nine_gates(win):
        counts[NINE_GATES] = 1
    _terminal_pungs(real, win, counts)
    concealed_hand = all(t == MELD_CONCEALED_KONG for t, _ in win.melds)
    _concealment(win, counts, concealed_hand, sum(1 for s in sets if s.melded))
    _flag_fans(win, counts)
    if single_wait and place is not None:
        t, ks = groups[place]
        what = {MELD_CHOW: "chow", MELD_PAIR: "pair"}.get(t)
        fan = _wait_fan(what, min(ks), win_kind)
        if fan is not None:
            counts[fan] = 1
    return _finish(win, counts)


def _is_nine_gates(win):
    rest = [T.kind(c) for c in win.concealed]
    rest.remove(T.kind(win.win_code))
    suits = {_suit(k) for k in rest}
    if len(suits) != 1 or not _is_number(rest[0]):
        return False
    ranks = Counter(_rank(k) for k in rest)
    return all(ranks[r] == (3 if r in (0, 8) else 1) for r in range(9))


def _score_tiles(win, shape):
    """Fans of the shapes that are not sets: seven pairs, thirteen orphans
    and the knitted hands."""
    tiles = [T.kind(c) for c in win.concealed]
    counts = Counter()
    if shape == H.SHAPE_ORPHANS:
        counts[THIRTEEN_ORPHANS] = 1
    elif shape == H.SHAPE_SEVEN_PAIRS:
        counts[SEVEN_PAIRS] = 1
        _composition(tiles, counts)
        hogs = sum(1 for n in Counter(tiles).values() if n == 4)
        if hogs:
            counts[TILE_HOG] = hogs
        numbers = sorted(set(tiles))
        if (len(numbers) == 7 and len({_suit(k) for k in numbers}) == 1 and _is_number(numbers[0])
                and _rank(numbers[6]) - _rank(numbers[0]) == 6):
            counts[SEVEN_SHIFTED_PAIRS] = 1
    elif shape == H.SHAPE_KNITTED:
        honours = sum(1 for k in tiles if _is_honour(k))
        counts[GREATER_HONOURS_KNITTED if honours == 7 else LESSER_HONOURS_KNITTED] = 1
        if honours == 5:
            counts[KNITTED_STRAIGHT] = 1
    counts[FULLY_CONCEALED if win.self_drawn else CONCEALED_HAND] = 1
    _flag_fans(win, counts)
    return _finish(win, counts)


def waits(concealed_codes, melds):
    """The kinds a hand of 3n + 1 concealed tiles waits on; a kind whose four
    tiles the hand holds already is no wait."""
    held = Counter(T.kind(c) for c in concealed_codes)
    held.update(T.kind(c) for _, codes in melds for c in codes)
    return [k for k in H.waits(concealed_codes, melds) if held[k] < 4]


def score(win):
    """The Verdict of the best reading of a won hand, or None when the
    tiles make no winning shape."""
    before = list(win.concealed)
    before.remove(win.win_code)
    single_wait = len(waits(before, win.melds)) == 1
    win_kind = T.kind(win.win_code)
    best = None
    for shape, groups in H.win_shapes(win.concealed, win.melds):
        if shape in H.GROUP_SHAPES:
            places = [i for i, (_, ks) in enumerate(groups) if win_kind in ks] or [None]
            readings = [(place, _score_groups(win, shape, groups, place, single_wait))
                        for place in places]
        else:
            readings = [(None, _score_tiles(win, shape))]
        for _, counts in readings:
            verdict = Verdict(shape, groups, counts)
            if best is None or verdict.total > best.total:
                best = verdict
            elif verdict.total == best.total and verdict.counts != best.counts and \
                    verdict.counts not in best.alternatives:
                best.alternatives.append(verdict.counts)
    return best
