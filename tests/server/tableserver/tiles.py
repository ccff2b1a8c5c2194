"""Tile codes and the wall.

A tile code is suit * 0x100 + rank * 0x10 + copy (copy 1..4). Suits 0-2 are
the number suits (ranks 0-8), 3 winds (0-3), 4 dragons (0-2), 5 flowers and
6 seasons (0-3, one copy each). The kind of a tile is its code without the
copy bits.
"""

SUIT_RANKS = {0: 9, 1: 9, 2: 9, 3: 4, 4: 3, 5: 4, 6: 4}
WINDS, DRAGONS, FLOWERS, SEASONS = 3, 4, 5, 6

# Tile sets of the rule flags word.
RULE_SETS = ((0x01, 0), (0x02, 1), (0x04, 2), (0x08, 3), (0x10, 4), (0x20, 5), (0x40, 6))
RULES_PLAIN = 0x1F
RULES_WITH_FLOWERS = 0x7F


def code(suit, rank, copy=1):
    return suit * 0x100 + rank * 0x10 + copy


def kind(c):
    return c & 0xFF0


def suit_of(c):
    return (c >> 8) & 0xF


def rank_of(c):
    return (c >> 4) & 0xF


def copy_of(c):
    return c & 0xF


def is_valid(c):
    s, r, k = suit_of(c), rank_of(c), copy_of(c)
    return c == c & 0xFFF and k != 0 and s in SUIT_RANKS and r < SUIT_RANKS[s]


def is_flower(c):
    return suit_of(c) in (FLOWERS, SEASONS)


def is_honour(c):
    return suit_of(c) in (WINDS, DRAGONS)


def is_terminal(c):
    return suit_of(c) < 3 and rank_of(c) in (0, 8)


_NUMBER_NAMES = ("万", "条", "饼")
_HONOUR_NAMES = {3: ("东风", "南风", "西风", "北风"), 4: ("红中", "绿发", "白板"),
                 5: ("梅", "兰", "竹", "菊"), 6: ("春", "夏", "秋", "冬")}


def name(c):
    """Readable name for logs, such as "3万(0x021)"."""
    if not c:
        return "-"
    s, r = suit_of(c), rank_of(c)
    if s < 3 and r < 9:
        text = "%d%s" % (r + 1, _NUMBER_NAMES[s])
    elif s in _HONOUR_NAMES and r < len(_HONOUR_NAMES[s]):
        text = _HONOUR_NAMES[s][r]
    else:
        text = "?"
    return "%s(0x%03X)" % (text, c)


def full_set(rule_flags):
    """Every tile code of a wall under the rule flags, in code order."""
    tiles = []
    for bit, suit in RULE_SETS:
        if not rule_flags & bit:
            continue
        copies = 1 if suit in (FLOWERS, SEASONS) else 4
        for rank in range(SUIT_RANKS[suit]):
            for copy in range(1, copies + 1):
                tiles.append(code(suit, rank, copy))
    return tiles


class Wall:
    """The wall as the client models it: slot 2k is the upper and 2k+1 the
    lower tile of stack k. Seats sit at table slots 0..3 (seat i at slot i
    here). The front moves forward through the slots, the back moves
    backward a stack at a time, upper tile first."""

    def __init__(self, slots, stacks_per_slot):
        self.slots = list(slots)
        self.size = len(self.slots)
        self.stacks = list(stacks_per_slot)
        self.front = -1
        self.back = -1
        self.partner = -1
        self.wall_end = False

    def start_of(self, table_slot):
        """Wall slot where a table slot's segment begins: 0 for slot 0, else
        twice the stacks of the slots after it, round to slot 0."""
        if table_slot == 0:
            return 0
        count = len(self.stacks)
        after = list(range(table_slot + 1, count)) + [0]
        return 2 * sum(self.stacks[s] for s in after)

    def set_dice(self, table_slot, dice_total):
        front = self.start_of(table_slot) + 2 * dice_total
        if front >= self.size:
            front = 0
        back = front - 2
        if back < 0:
            back = self.size - 2
        self.front, self.back, self.partner = front, back, back + 1
        self.wall_end = False

    def _back_step(self, s):
        if s % 2 == 0:
            return s + 1
        return self.size - 2 if s < 2 else s - 3

    def remaining(self):
        return sum(1 for t in self.slots if t)

    def position(self, from_front, skip):
        """The slot a draw would take, without taking it: the front or back
        slot itself for skip 0 (even when it has been emptied), else the
        next occupied slot after skip occupied ones; -1 when there is none."""
        pos = self.front if from_front else self.back
        if pos < 0 or skip == 0:
            return pos
        passed = 0
        for _ in range(self.size):
            if self.slots[pos]:
                if passed == skip:
                    return pos
                passed += 1
            pos = (pos + 1) % self.size if from_front else self._back_step(pos)
        return -1

    def draw(self, from_front, skip=0):
        """Take a tile as the client's wall model does; None when the wall
        has no tile at that place."""
        pos = self.position(from_front, skip)
        if pos < 0 or not self.slots[pos]:
            return None
        tile = self.slots[pos]
        self.slots[pos] = 0
        if pos == self.front:
            if pos == self.partner:
                self.wall_end = True
            p = pos
            while True:
                p = (p + 1) % self.size
                if p == pos or self.slots[p]:
                    break
            self.front = p
        if pos == self.back:
            old = self.back
            p = old
            while True:
                p = self._back_step(p)
                if p == old or self.slots[p]:
                    break
            self.back = p
            self.partner = p + 1 if p % 2 == 0 else p
        return tile
