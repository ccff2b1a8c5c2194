"""Winning shapes, the check of a declared win, the waits of a hand and
the computer seats' discard choice (the scoring is in tableserver.fans).

Tiles here are codes; shapes are worked out on kinds (code & 0xFF0).
Exposed melds are (meld type, [codes]).
"""

from collections import Counter

from . import tiles as T
from .layouts import MELD_CHOW, MELD_PUNG, MELD_PAIR, MELD_KNITTED

SHAPE_STANDARD, SHAPE_SEVEN_PAIRS, SHAPE_ORPHANS, SHAPE_KNITTED, SHAPE_KNITTED_STRAIGHT = (
    0, 5, 6, 7, 8)
GROUP_SHAPES = (SHAPE_STANDARD, 4, SHAPE_KNITTED_STRAIGHT)

ORPHAN_KINDS = frozenset([T.code(s, r, 0) for s in (0, 1, 2) for r in (0, 8)] +
                         [T.code(3, r, 0) for r in range(4)] +
                         [T.code(4, r, 0) for r in range(3)])


def kinds(codes):
    return [T.kind(c) for c in codes]


def _groups(counter):
    """Every split of the kinds into chows and pungs (counter is consumed
    and restored). Yields lists of (type, [kinds])."""
    rest = [k for k in sorted(counter) if counter[k]]
    if not rest:
        yield []
        return
    k = rest[0]
    if counter[k] >= 3:
        counter[k] -= 3
        for more in _groups(counter):
            yield [(MELD_PUNG, [k, k, k])] + more
        counter[k] += 3
    s, r = T.suit_of(k), T.rank_of(k)
    if s < 3 and r <= 6:
        k1, k2 = k + 0x10, k + 0x20
        if counter[k1] and counter[k2]:
            for x in (k, k1, k2):
                counter[x] -= 1
            for more in _groups(counter):
                yield [(MELD_CHOW, [k, k1, k2])] + more
            for x in (k, k1, k2):
                counter[x] += 1


def standard_splits(concealed_kinds):
    """Decompositions of 3n+2 concealed kinds into n groups and a pair; the
    pair is the last group."""
    counter = Counter(concealed_kinds)
    if len(concealed_kinds) % 3 != 2:
        return []
    out = []
    for k in sorted(counter):
        if counter[k] >= 2:
            counter[k] -= 2
            for groups in _groups(counter):
                out.append(groups + [(MELD_PAIR, [k, k])])
            counter[k] += 2
    return out


def is_seven_pairs(concealed_kinds):
    if len(concealed_kinds) != 14:
        return False
    return all(n % 2 == 0 for n in Counter(concealed_kinds).values())


def is_thirteen_orphans(concealed_kinds):
    if len(concealed_kinds) != 14:
        return False
    return set(concealed_kinds) == ORPHAN_KINDS


def _knitted_assignments():
    """The six ways to give the three number suits the rank classes
    (0,3,6), (1,4,7), (2,5,8)."""
    from itertools import permutations
    return list(permutations(range(3)))


def is_knitted(concealed_kinds):
    """Fourteen different tiles: honours, and number tiles that keep one rank
    class per suit, each class in one suit only."""
    if len(concealed_kinds) != 14 or len(set(concealed_kinds)) != 14:
        return False
    numbers = [k for k in concealed_kinds if T.suit_of(k) < 3]
    if any(T.suit_of(k) > 4 for k in concealed_kinds):
        return False
    for classes in _knitted_assignments():
        if all(T.rank_of(k) % 3 == classes[T.suit_of(k)] for k in numbers):
            return True
    return False


def knitted_straight_splits(concealed_kinds):
    """The knitted straight (1-4-7, 2-5-8, 3-6-9 in three suits) and the
    rest as groups and a pair. Yields lists of groups: three knitted groups,
    then the rest with the pair last."""
    out = []
    for classes in _knitted_assignments():
        need = [T.code(s, classes[s] + 3 * i, 0) for s in range(3) for i in range(3)]
        counter = Counter(concealed_kinds)
        if any(counter[k] < 1 for k in need):
            continue
        for k in need:
            counter[k] -= 1
        rest = list(counter.elements())
        knitted = [(MELD_KNITTED, [T.code(s, classes[s] + 3 * i, 0) for i in range(3)])
                   for s in range(3)]
        for split in standard_splits(rest):
            out.append(knitted + split)
    return out


def win_shapes(concealed_codes, exposed):
    """All (shape, groups) of a hand whose concealed tiles hold the winning
    tile. groups are the concealed groups; empty for tile-based shapes."""
    ks = kinds(concealed_codes)
    if any(T.is_flower(c) for c in concealed_codes):
        return []
    if len(ks) + 3 * len(exposed) != 14:
        return []
    shapes = [(SHAPE_STANDARD, g) for g in standard_splits(ks)]
    if not exposed:
        if is_seven_pairs(ks):
            shapes.append((SHAPE_SEVEN_PAIRS, []))
        if is_thirteen_orphans(ks):
            shapes.append((SHAPE_ORPHANS, []))
        if is_knitted(ks):
            shapes.append((SHAPE_KNITTED, []))
    if len(exposed) <= 1:
        shapes += [(SHAPE_KNITTED_STRAIGHT, g) for g in knitted_straight_splits(ks)]
    return shapes


def is_win(concealed_codes, exposed):
    return bool(win_shapes(concealed_codes, exposed))


def _group_valid(meld_type, ks):
    if meld_type == MELD_CHOW:
        return (len(ks) == 3 and len({T.suit_of(k) for k in ks}) == 1 and T.suit_of(ks[0]) < 3
                and sorted(T.rank_of(k) for k in ks) == list(range(min(T.rank_of(k) for k in ks),
                                                                     min(T.rank_of(k) for k in ks) + 3)))
    if meld_type == MELD_PUNG:
        return len(ks) == 3 and len(set(ks)) == 1
    if meld_type == MELD_PAIR:
        return len(ks) == 2 and len(set(ks)) == 1
    if meld_type == MELD_KNITTED:
        return (len(ks) == 3 and len({T.suit_of(k) for k in ks}) == 1 and T.suit_of(ks[0]) < 3
                and sorted(T.rank_of(k) for k in ks) == [T.rank_of(min(ks)) + 3 * i for i in range(3)])
    return False


def _record_ok(rec):
    c, suit, rank = rec
    return T.is_valid(c) and suit == T.suit_of(c) and rank == T.rank_of(c)


def check_declaration(decl, concealed_codes, exposed):
    """Check a client's win declaration against the server's view of its
    hand. concealed_codes hold the winning tile. Returns (shape, groups) or
    raises ValueError with the reason."""
    shape = decl["shape"]
    if shape == -1:
        raise ValueError("the declaration carries no winning decomposition (shape -1)")
    hand_kinds = Counter(kinds(concealed_codes))
    if not win_shapes(concealed_codes, exposed):
        raise ValueError("the hand does not win")
    if decl["exposed_count"] != len(exposed):
        raise ValueError("exposed meld count %d, the seat has %d"
                         % (decl["exposed_count"], len(exposed)))
    if shape in GROUP_SHAPES:
        count = decl["meld_count"]
        if count != 5:
            raise ValueError("a group shape needs 5 groups, the declaration has %d" % count)
        records = decl["melds"][:count]
        groups = []
        for i, (recs, meld_type) in enumerate(records):
            used = [r for r in recs if r[0]]
            if not all(_record_ok(r) for r in used):
                raise ValueError("group %d holds a tile record that does not match its code" % i)
            groups.append((meld_type, [T.kind(r[0]) for r in used]))
        for i, (meld_type, codes) in enumerate(exposed):
            g_type, g_kinds = groups[i]
            if g_type != meld_type or sorted(g_kinds) != sorted(kinds(codes)):
                raise ValueError("group %d does not match the seat's exposed meld" % i)
        concealed_groups = groups[len(exposed):]
        if concealed_groups[-1][0] != MELD_PAIR:
            raise ValueError("the last group is not the pair")
        for i, (meld_type, ks) in enumerate(concealed_groups):
            if meld_type not in (MELD_CHOW, MELD_PUNG, MELD_PAIR, MELD_KNITTED) or \
                    not _group_valid(meld_type, ks):
                raise ValueError("group %d (type %d) is not a valid group"
                                 % (i + len(exposed), meld_type))
        if sum(1 for t, _ in concealed_groups if t == MELD_PAIR) != 1:
            raise ValueError("a group shape has exactly one pair")
        knitted = sum(1 for t, _ in concealed_groups if t == MELD_KNITTED)
        if knitted not in (0, 3) or (knitted == 3) != (shape == SHAPE_KNITTED_STRAIGHT):
            raise ValueError("knitted groups do not fit shape kind %d" % shape)
        declared = Counter(k for _, ks in concealed_groups for k in ks)
        if declared != hand_kinds:
            raise ValueError("the groups' tiles are not the seat's concealed tiles")
        return shape, concealed_groups
    if shape in (SHAPE_SEVEN_PAIRS, SHAPE_ORPHANS, SHAPE_KNITTED):
        recs = [r for r in decl["tiles"] if r[0]]
        if not all(_record_ok(r) for r in recs):
            raise ValueError("a tile record does not match its code")
        declared = kinds(r[0] for r in recs)
        if Counter(declared) != hand_kinds:
            raise ValueError("the declared tiles are not the seat's concealed tiles")
        test = {SHAPE_SEVEN_PAIRS: is_seven_pairs, SHAPE_ORPHANS: is_thirteen_orphans,
                SHAPE_KNITTED: is_knitted}[shape]
        if exposed or not test(declared):
            raise ValueError("the tiles do not make shape kind %d" % shape)
        return shape, []
    raise ValueError("unknown shape kind %d" % shape)


def discard_choice(hand_codes):
    """The computer's discard: a flower never stays; otherwise the tile with
    the fewest neighbours (same kind, or within two ranks in its suit)."""
    def closeness(c):
        k = T.kind(c)
        score_ = 0
        for other in hand_codes:
            if other == c:
                continue
            ok = T.kind(other)
            if ok == k:
                score_ += 4
            elif T.suit_of(ok) == T.suit_of(k) and T.suit_of(k) < 3:
                gap = abs(T.rank_of(ok) - T.rank_of(k))
                if gap == 1:
                    score_ += 2
                elif gap == 2:
                    score_ += 1
        return score_
    return min(hand_codes, key=lambda c: (closeness(c), not T.is_honour(c), -T.rank_of(c), c))


def waits(concealed_codes, exposed):
    """The tile kinds that would complete a hand of 3n + 1 concealed tiles."""
    out = []
    for s in (0, 1, 2, 3, 4):
        for r in range(T.SUIT_RANKS[s]):
            c = T.code(s, r, 1)
            if is_win(list(concealed_codes) + [c], exposed):
                out.append(T.kind(c))
    return out


def ready_discards(concealed_codes, exposed):
    """The codes of a hand of 3n + 2 tiles whose discard leaves it waiting."""
    out = []
    for c in sorted(set(concealed_codes)):
        if T.is_flower(c):
            continue
        rest = list(concealed_codes)
        rest.remove(c)
        if waits(rest, exposed):
            out.append(c)
    return out
