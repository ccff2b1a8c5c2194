// The search tree of the standard decomposition: every way to split the
// concealed tiles left after the pair into chows and pungs.
//
// The tree is a complete 4-ary tree of depth 4 held in a fixed array. Node 0
// is the pair; node n has the children 4n+1 (a chow with the first remaining
// tile lowest), 4n+2 (that tile in the middle), 4n+3 (that tile highest) and
// 4n+4 (a pung of it). Wild tiles fill the gaps of a group; wild tiles left
// once every normal tile is placed become all-wild groups (type 7), chained
// through first children, so no tile is ever left out of a decomposition.
#pragma once

#include <cstdint>

#include "rules/RuleRecords.h"

class CMeldTree {
public:
    static constexpr int kNodeCount = 341;   // 1 + 4 + 16 + 64 + 256
    static constexpr int kMaxLeaves = 256;
    static constexpr int kMaxDepth = 4;      // four groups below the pair
    static constexpr int kMaxTiles = 12;     // tiles left after the pair

    CMeldTree();
    virtual ~CMeldTree() = default;
    CMeldTree(const CMeldTree&) = delete;
    CMeldTree& operator=(const CMeldTree&) = delete;

    // Builds every decomposition of the tiles below the pair. The tiles are
    // the normal ones in ascending kind order, then the wild ones. Returns
    // true when at least one complete decomposition exists.
    bool Build(const MeldRecord& pair, const TileRecord* tiles, int normal, int wild);

    // Writes the groups from the leaf up to the root into melds, the pair
    // last; returns the number of records written (at most 5).
    int GetPath(int leaf, MeldRecord* melds) const;

    void Reset();

    // Number of records GetPath writes for a leaf.
    static int PathLength(int leaf)
    {
        int count = 1;
        for (int node = leaf; node != 0; node = (node - 1) / 4)
            ++count;
        return count;
    }

    int LeafCount() const { return m_nLeafCount; }
    int Leaf(int i) const { return m_Leaves[i]; }

private:
    bool Expand(int node, int depth, std::uint32_t used, int wildLeft);
    bool ExpandChow(int child, int depth, int anchor, int position, std::uint32_t used,
                    int wildLeft);
    bool ExpandPung(int child, int depth, int anchor, std::uint32_t used, int wildLeft);
    bool ExpandWildGroups(int node, int depth, int wildLeft);
    bool AddLeaf(int node);

    MeldRecord m_Nodes[kNodeCount];
    std::int16_t m_Leaves[kMaxLeaves];
    int m_nLeafCount;

    // The tiles of the build in progress.
    TileRecord m_Tiles[kMaxTiles];
    int m_nNormal;
    int m_nWild;
};
