"""Building a hand's wall: shuffled from the seed, or stacked so that the
deal and the draws give chosen tiles."""

import json

from . import tiles as T

DEAL_TAKE = 2      # the deal hands out twice this many tiles per step
DEAL_ROUNDS = 3
JUMP = 0           # occupied slots the banker's last dealt tile skips


def deal(wall, banker, players=4, take=DEAL_TAKE, rounds=DEAL_ROUNDS, jump=JUMP):
    """Hand the tiles out as the client animates it: rounds of 2*take tiles
    per seat from the banker on, then one tile each, the banker a second
    one with the jump. Returns {seat: [codes in dealing order]}."""
    hands = {s: [] for s in range(players)}
    for _ in range(rounds):
        for i in range(players):
            seat = (banker + i) % players
            for _ in range(2 * take):
                hands[seat].append(wall.draw(True, 0))
    for i in range(players):
        seat = (banker + i) % players
        hands[seat].append(wall.draw(True, 0))
        if i == 0:
            hands[seat].append(wall.draw(True, jump))
    return hands


def parse_code(value):
    if isinstance(value, str):
        return int(value, 0)
    return int(value)


def load_stack(path):
    """A stacked wall file (JSON): {"dice": [a, b], "hands": {"0": [codes]},
    "draws": [codes], "back": [codes]}. Codes are numbers or "0x..." texts;
    a code with copy 0 takes any free copy of its kind. "draws" are the tiles
    drawn from the front after the deal, in order; "back" those drawn from
    the back (kong and flower replacements)."""
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    return {
        "dice": [int(d) for d in data.get("dice", [])],
        "hands": {int(s): [parse_code(c) for c in codes]
                  for s, codes in data.get("hands", {}).items()},
        "draws": [parse_code(c) for c in data.get("draws", [])],
        "back": [parse_code(c) for c in data.get("back", [])],
    }


def build(rule_flags, rng, banker, stack=None):
    """(wall slots, stacks per table slot, dice) for one hand."""
    full = T.full_set(rule_flags)
    size = len(full)
    per_slot = [size // 8] * 4
    stack = stack or {}
    dice = list(stack.get("dice") or [rng.randint(1, 6), rng.randint(1, 6)])
    # Find which slot each dealt and drawn tile comes from by dealing a wall
    # of slot numbers.
    probe = T.Wall([i + 1 for i in range(size)], per_slot)
    probe.set_dice(banker, sum(dice))
    dealt = deal(probe, banker)
    front, back = [], []
    order = []
    for seat, wanted in sorted(stack.get("hands", {}).items()):
        slots = [p - 1 for p in dealt[seat]]
        if len(wanted) > len(slots):
            raise ValueError("stacked hand of seat %d has %d tiles, the deal gives %d"
                             % (seat, len(wanted), len(slots)))
        order += list(zip(slots, wanted))
    if stack.get("draws"):
        probe_front = T.Wall(probe.slots, per_slot)
        probe_front.front, probe_front.back, probe_front.partner = probe.front, probe.back, probe.partner
        for c in stack["draws"]:
            p = probe_front.draw(True, 0)
            if p is None:
                raise ValueError("more stacked draws than the wall holds")
            front.append((p - 1, c))
        order += front
    if stack.get("back"):
        probe_back = T.Wall(probe.slots, per_slot)
        probe_back.front, probe_back.back, probe_back.partner = probe.front, probe.back, probe.partner
        taken = {s for s, _ in order}
        for c in stack["back"]:
            while True:
                p = probe_back.draw(False, 0)
                if p is None:
                    raise ValueError("more stacked back draws than the wall holds")
                if p - 1 not in taken:
                    break
            back.append((p - 1, c))
        order += back
    slots = [0] * size
    free = set(full)
    for pos, c in order:
        if slots[pos]:
            raise ValueError("stacked tiles overlap at wall slot %d" % pos)
        if T.copy_of(c) == 0:
            copies = sorted(x for x in free if T.kind(x) == T.kind(c))
            if not copies:
                raise ValueError("no free copy of kind 0x%03X for the stacked wall" % c)
            c = copies[0]
        if c not in free:
            raise ValueError("tile 0x%03X is stacked twice or is not in this wall" % c)
        free.remove(c)
        slots[pos] = c
    rest = sorted(free)
    rng.shuffle(rest)
    for i in range(size):
        if not slots[i]:
            slots[i] = rest.pop()
    return slots, per_slot, dice
