"""The fan-evaluation lists that the server hands the client as fans.dat.

An INI text: [Info] Version, then for mode 0-8 and colour 0-5 a key
"color<c>" of section "mode<m>" listing fan ids in the order the judge tries
them. Mode 0-4 is a four-groups-and-a-pair hand with that many pungs and
kongs, 5 seven pairs, 6 thirteen orphans, 7 knitted hands, 8 knitted
straight with melds. Colour: 0 one number suit, 1 honours only, 2 one number
suit with honours, 3 several number suits with some honours, 4 several
number suits without honours, 5 every suit and honour (and thirteen orphans).

Fans that the judge settles itself from the hand's flags or calls by itself
are never listed; the fans whose test always holds are listed only where the
mode and colour make them true.
"""

VERSION = 1101

ALL_COLOURS = frozenset(range(6))
GROUP_MODES = frozenset(range(5))
HONOUR_COLOURS = frozenset({1, 2, 3, 5})
NO_HONOUR_COLOURS = frozenset({0, 4})
# A one-suit pattern of groups beside a pair or group of another suit or of
# honours: one suit (0), with honours (2), two suits and honours (3), two
# suits (4).
ONE_SUIT_PATTERN_COLOURS = frozenset({0, 2, 3, 4})


def _modes(lo, hi):
    return frozenset(range(lo, hi + 1))


# Fans the evaluation driver sets or calls itself: never in a list.
DRIVER_FANS = frozenset({42, 43, 44, 45, 46, 57, 79, 80, 82, 83, 84, 85, 86, 87, 88,
                         92, 95, 96, 97, 98, 99, 100})

# Fans whose test always holds: their place in the lists decides them.
ALWAYS_HOLDS = frozenset({6, 10, 18, 33, 47, 48, 50})

# fan id: (modes, colours) where the fan can hold.
RULES = {
    0: ({4}, HONOUR_COLOURS),                    # 大四喜
    1: (_modes(3, 4), HONOUR_COLOURS),           # 大三元
    2: (GROUP_MODES | {5}, {0, 2}),              # 绿一色
    3: (_modes(0, 4), {0}),                      # 九莲宝灯
    4: ({4}, ALL_COLOURS),                       # 四杠
    5: ({5}, {0}),                               # 连七对
    6: ({6}, {5}),                               # 十三幺
    7: ({4, 5}, NO_HONOUR_COLOURS),              # 清幺九
    8: (_modes(3, 4), HONOUR_COLOURS),           # 小四喜
    9: (_modes(2, 4), HONOUR_COLOURS),           # 小三元
    10: ({4, 5}, {1}),                           # 字一色
    11: ({4}, ALL_COLOURS),                      # 四暗刻
    12: ({0}, {0}),                              # 一色双龙会
    13: ({0}, {0, 2, 4}),                        # 一色四同顺
    14: ({4}, {0, 2, 4}),                        # 一色四节高
    15: ({0}, {0, 2, 4}),                        # 一色四步高
    16: (_modes(3, 4), ALL_COLOURS),             # 三杠
    17: ({4, 5}, HONOUR_COLOURS),                # 混幺九
    18: ({5}, ALL_COLOURS),                      # 七小对
    19: ({7}, ALL_COLOURS),                      # 七星不靠
    20: ({4, 5}, NO_HONOUR_COLOURS),             # 全双刻
    21: (GROUP_MODES | {5}, {0}),                # 清一色
    22: (_modes(0, 1), ONE_SUIT_PATTERN_COLOURS),  # 一色三同顺
    23: (_modes(3, 4), ONE_SUIT_PATTERN_COLOURS),  # 一色三节高
    24: (GROUP_MODES | {5}, NO_HONOUR_COLOURS),  # 全大
    25: (GROUP_MODES | {5}, NO_HONOUR_COLOURS),  # 全中
    26: (GROUP_MODES | {5}, NO_HONOUR_COLOURS),  # 全小
    27: (_modes(0, 1), ONE_SUIT_PATTERN_COLOURS),  # 青龙
    28: ({0}, {4}),                              # 三色双龙会
    29: (_modes(0, 1), ONE_SUIT_PATTERN_COLOURS),  # 一色三步高
    30: (GROUP_MODES, NO_HONOUR_COLOURS),        # 全带五
    31: (_modes(3, 4), {3, 4, 5}),               # 三同刻
    32: (_modes(3, 4), ALL_COLOURS),             # 三暗刻
    33: ({7}, ALL_COLOURS),                      # 全不靠
    34: ({7, 8}, ALL_COLOURS),                   # 组合龙
    35: (GROUP_MODES | {5}, NO_HONOUR_COLOURS),  # 大于五
    36: (GROUP_MODES | {5}, NO_HONOUR_COLOURS),  # 小于五
    37: (_modes(3, 4), HONOUR_COLOURS),          # 三风刻
    38: (_modes(0, 1), {3, 4, 5}),               # 花龙
    39: (GROUP_MODES | {5, 8}, ALL_COLOURS),     # 推不倒
    40: (_modes(0, 1), {3, 4, 5}),               # 三色三同顺
    41: (_modes(3, 4), {3, 4, 5}),               # 三色三节高
    47: ({4}, ALL_COLOURS),                      # 碰碰和
    48: (GROUP_MODES | {5}, {2}),                # 混一色
    49: (_modes(0, 1), {3, 4, 5}),               # 三色三步高
    50: (GROUP_MODES | {5, 8}, {5}),             # 五门齐
    51: (GROUP_MODES, ALL_COLOURS),              # 全求人
    52: (_modes(2, 4), ALL_COLOURS),             # 双暗杠
    53: (_modes(2, 4), HONOUR_COLOURS),          # 双箭刻
    54: (GROUP_MODES, ALL_COLOURS),              # 全带幺
    55: (GROUP_MODES | {8}, ALL_COLOURS),        # 不求人
    56: (_modes(2, 4), ALL_COLOURS),             # 双明杠
    58: (_modes(1, 4) | {8}, HONOUR_COLOURS),    # 箭刻
    59: (_modes(1, 4) | {8}, HONOUR_COLOURS),    # 圈风刻
    60: (_modes(1, 4) | {8}, HONOUR_COLOURS),    # 门风刻
    61: (GROUP_MODES | {8}, ALL_COLOURS),        # 门前清
    62: ({0, 8}, NO_HONOUR_COLOURS),             # 平和
    63: (GROUP_MODES | {5, 8}, ALL_COLOURS),     # 四归一
    64: (_modes(2, 4), {3, 4, 5}),               # 双同刻
    65: (_modes(2, 4), ALL_COLOURS),             # 双暗刻
    66: (_modes(1, 4) | {8}, ALL_COLOURS),       # 暗杠
    67: (GROUP_MODES | {5}, NO_HONOUR_COLOURS),  # 断幺九
    68: (_modes(0, 2), {0, 2, 3, 4, 5}),         # 一般高
    69: (_modes(0, 2), {3, 4, 5}),               # 喜相逢
    70: (_modes(0, 2), {0, 2, 3, 4, 5}),         # 连六
    71: (_modes(0, 2), {0, 2, 3, 4, 5}),         # 老少配
    72: (_modes(1, 4) | {8}, ALL_COLOURS),       # 幺九刻
    73: (_modes(1, 4) | {8}, ALL_COLOURS),       # 明杠
    74: (GROUP_MODES | {5}, {3, 4}),             # 缺一门
    75: (GROUP_MODES | {5, 8}, NO_HONOUR_COLOURS),  # 无字
    76: (GROUP_MODES | {8}, ALL_COLOURS),        # 边张
    77: (GROUP_MODES | {8}, ALL_COLOURS),        # 坎张
    78: (GROUP_MODES | {8}, ALL_COLOURS),        # 单钓将
    81: (_modes(3, 4), HONOUR_COLOURS),          # 四方大发财
    89: ({4}, {0, 2}),                           # 混四节
    90: ({0}, {0, 2}),                           # 混四步
    91: (_modes(3, 4), {0, 2}),                  # 混三节
    93: (_modes(0, 1), ALL_COLOURS),             # 混龙
    94: (_modes(0, 1), {0, 2}),                  # 混三步
}


# A fan that holds takes the fans it implies off the rest of its list, so
# the order is: 四方大发财 first (it implies several 88- and 64-point fans),
# then the base fans by id, which is their points order, then the other
# extra fans by id.
FIRST = (81,)


def _order(fan):
    return (0 if fan in FIRST else 1 if fan <= 80 else 2, fan)


def fan_list(mode, colour):
    """Fan ids for one mode and colour in evaluation order."""
    return sorted((fan for fan in RULES if mode in RULES[fan][0] and colour in RULES[fan][1]),
                  key=_order)


def build():
    """fans.dat as bytes."""
    lines = ["[Info]", "Version=%d" % VERSION]
    for mode in range(9):
        lines.append("[mode%d]" % mode)
        for colour in range(6):
            lines.append("color%d=%s" % (colour, " ".join(str(f) for f in fan_list(mode, colour))))
    text = "\r\n".join(lines) + "\r\n"
    data = text.encode("ascii")
    for mode in range(9):
        for colour in range(6):
            # The judge reads each value into a 256-byte buffer.
            assert len(" ".join(str(f) for f in fan_list(mode, colour))) <= 255
    return data


def byte_sum(data):
    """Sum of the bytes, each taken as a signed 8-bit value, in 32 bits."""
    total = 0
    for b in data:
        total += b - 256 if b >= 128 else b
    total &= 0xFFFFFFFF
    return total - (1 << 32) if total >= 1 << 31 else total
