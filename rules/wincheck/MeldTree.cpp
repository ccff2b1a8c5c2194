#include "rules/wincheck/MeldTree.h"

#include <cstring>

namespace {

constexpr std::uint32_t Bit(int i) { return 1u << i; }

}  // namespace

// The nodes are left as they are: a build writes every node it reaches
// before any path through it is read.
CMeldTree::CMeldTree() : m_nLeafCount(0), m_nNormal(0), m_nWild(0) {}

void CMeldTree::Reset()
{
    // Only the nodes on a leaf's path are ever read, and every build writes
    // the nodes it reaches, so dropping the leaves is enough.
    m_nLeafCount = 0;
    m_nNormal = 0;
    m_nWild = 0;
}

bool CMeldTree::Build(const MeldRecord& pair, const TileRecord* tiles, int normal, int wild)
{
    Reset();
    if (normal < 0 || wild < 0 || normal + wild > kMaxTiles || (normal + wild) % 3 != 0)
        return false;
    for (int i = 0; i < normal + wild; ++i)
        m_Tiles[i] = tiles[i];
    m_nNormal = normal;
    m_nWild = wild;
    m_Nodes[0] = pair;
    return Expand(0, 0, 0, wild);
}

int CMeldTree::GetPath(int leaf, MeldRecord* melds) const
{
    int count = 0;
    for (int node = leaf; node != 0; node = (node - 1) / 4)
        melds[count++] = m_Nodes[node];
    melds[count++] = m_Nodes[0];
    return count;
}

bool CMeldTree::AddLeaf(int node)
{
    if (m_nLeafCount >= kMaxLeaves)
        return false;
    m_Leaves[m_nLeafCount++] = static_cast<std::int16_t>(node);
    return true;
}

bool CMeldTree::Expand(int node, int depth, std::uint32_t used, int wildLeft)
{
    int anchor = 0;
    while (anchor < m_nNormal && (used & Bit(anchor)))
        ++anchor;
    if (anchor == m_nNormal) {
        if (wildLeft == 0)
            return AddLeaf(node);
        return ExpandWildGroups(node, depth, wildLeft);
    }
    if (depth >= kMaxDepth)
        return false;
    // The anchor is the lowest tile left, so only wild tiles can stand
    // below it in a chow: one for each place it stands above the first.
    const int highestPosition = wildLeft < 2 ? wildLeft : 2;
    bool any = false;
    for (int position = 0; position <= highestPosition; ++position)
        any |= ExpandChow(4 * node + 1 + position, depth, anchor, position, used, wildLeft);
    any |= ExpandPung(4 * node + 4, depth, anchor, used, wildLeft);
    return any;
}

bool CMeldTree::ExpandChow(int child, int depth, int anchor, int position, std::uint32_t used,
                           int wildLeft)
{
    const TileRecord& first = m_Tiles[anchor];
    if (first.suit < 0 || first.suit > 2)
        return false;
    const int start = first.rank - position;
    if (start < 0 || start > 6 || position > wildLeft)
        return false;

    int slot[3] = {-1, -1, -1};
    slot[position] = anchor;
    used |= Bit(anchor);
    // Every tile after the anchor is at least as high, so only the positions
    // above it can take normal tiles; the first free tile of a rank fills it.
    for (int j = anchor + 1; j < m_nNormal; ++j) {
        const TileRecord& t = m_Tiles[j];
        if (t.suit != first.suit || t.rank > start + 2)
            break;
        if (used & Bit(j))
            continue;
        const int p = t.rank - start;
        if (p >= 0 && p < 3 && slot[p] < 0) {
            slot[p] = j;
            used |= Bit(j);
        }
    }

    MeldRecord& meld = m_Nodes[child];
    std::memset(&meld, 0, sizeof(meld));
    meld.type = kMeldChow;
    for (int p = 0; p < 3; ++p) {
        if (slot[p] >= 0) {
            meld.tiles[p] = m_Tiles[slot[p]];
            continue;
        }
        if (wildLeft == 0)
            return false;
        // Wild tiles are taken from the end of the wild list.
        meld.tiles[p] = m_Tiles[m_nNormal + wildLeft - 1];
        meld.tiles[p].suit = first.suit;
        meld.tiles[p].rank = start + p;
        --wildLeft;
    }
    return Expand(child, depth + 1, used, wildLeft);
}

bool CMeldTree::ExpandPung(int child, int depth, int anchor, std::uint32_t used, int wildLeft)
{
    const TileRecord& first = m_Tiles[anchor];
    MeldRecord& meld = m_Nodes[child];
    std::memset(&meld, 0, sizeof(meld));
    meld.type = kMeldPung;
    meld.tiles[0] = first;
    used |= Bit(anchor);
    int count = 1;
    for (int j = anchor + 1; j < m_nNormal && count < 3; ++j) {
        const TileRecord& t = m_Tiles[j];
        if (!t.SameType(first))
            break;
        if (used & Bit(j))
            continue;
        meld.tiles[count++] = t;
        used |= Bit(j);
    }
    for (; count < 3; ++count) {
        if (wildLeft == 0)
            return false;
        meld.tiles[count] = m_Tiles[m_nNormal + wildLeft - 1];
        meld.tiles[count].suit = first.suit;
        meld.tiles[count].rank = first.rank;
        --wildLeft;
    }
    return Expand(child, depth + 1, used, wildLeft);
}

bool CMeldTree::ExpandWildGroups(int node, int depth, int wildLeft)
{
    if (wildLeft % 3 != 0)
        return false;
    while (wildLeft > 0) {
        if (depth >= kMaxDepth)
            return false;
        node = 4 * node + 1;
        ++depth;
        MeldRecord& meld = m_Nodes[node];
        std::memset(&meld, 0, sizeof(meld));
        meld.type = kMeldWildGroup;
        for (int p = 0; p < 3; ++p)
            meld.tiles[p] = m_Tiles[m_nNormal + wildLeft - 3 + p];
        wildLeft -= 3;
    }
    return AddLeaf(node);
}
