// The tree of the grid: nodes, linking, deletion, expanding and the display
// rows rebuilt from the tree.
#include "odctrls/listctrl/ODListModel.h"

#include "odctrls/listctrl/ODStableSort.h"

#include <algorithm>

// The pointer is only looked up as a key in m_Nodes, not dereferenced, so a handle value such as
// ODLC_HSORT or a node erased by DeleteSubtree can be passed and gives false.
bool CODListModel::IsValidNode(const ODLCNODE* pNode) const
{
    return pNode != nullptr && m_Nodes.count(pNode) != 0;
}

// Null does not mean the root here: it gives nullptr, and callers treat that as failure. The root
// is reached through its own address or ODLC_HROOT.
ODLCNODE* CODListModel::ResolveNode(ODLCNODE* pNode)
{
    if (pNode == &m_Root || ODIsNodeHandle(pNode, ODLC_HROOT)) {
        return &m_Root;
    }
    return IsValidNode(pNode) ? pNode : nullptr;
}

// A node's own column, when not negative, overrides the column asked for, so two siblings may be
// compared on different columns.
std::int32_t CODListModel::NodeColumn(const ODLCNODE* pNode, std::int32_t column) const
{
    return pNode->nRowColumn >= 0 ? pNode->nRowColumn : column;
}

// Appends a record to m_arrItems, links a node to it and rebuilds the rows. Returns nullptr
// without a change when the list is no tree, is virtual or the parent does not resolve.
ODLCNODE* CODListModel::InsertTreeItem(const char* text, std::int32_t iImage, std::int32_t iStateImage,
                                       std::int32_t iValue, ODLCNODE* pParent, ODLCNODE* pInsertAfter,
                                       std::int32_t rowColumn)
{
    if ((m_dwStyle & ODLCS_TREE) == 0 || IsVirtual()) {
        return nullptr;
    }
    ODLCNODE* parent = ResolveNode(pParent);
    if (parent == nullptr) {
        return nullptr;
    }
    // The focus is held as a node during the insert, because RebuildRows may give its item another
    // row. The old row loses its focus bit while its number still fits the row order.
    ODLCNODE* focusNode = GetItemNode(OrderToIndex(m_nFocusRow));
    SetRowState(m_nFocusRow, 0, ODLCIS_FOCUSED);
    m_nFocusRow = -2;

    auto owned = std::make_unique<ODLCNODE>();
    ODLCNODE* node = owned.get();
    node->nItem = -2;
    node->nRowColumn = rowColumn;

    ODLCITEM item{};
    item.mask = ODLCIF_TEXT | (iValue >= 0 ? ODLCIF_VALUE : 0) | (iImage >= 0 ? ODLCIF_IMAGE : 0) |
                (iStateImage >= 0 ? ODLCIF_STATEIMAGE : 0);
    item.iItem = static_cast<std::int32_t>(m_arrItems.size());
    item.iSubItem = 0;
    item.pszText = const_cast<char*>(text);
    item.iValue = iValue;
    item.iImage = iImage;
    item.iStateImage = iStateImage;
    const std::int32_t index = CoreInsertItem(item);
    // On failure the node was not yet linked or entered in m_Nodes, so the unique_ptr frees it and
    // only the focus has to be put back.
    if (index < 0) {
        m_nFocusRow = focusNode != nullptr ? ItemToRow(focusNode->nItem) : -2;
        SetRowState(m_nFocusRow, ODLCIS_FOCUSED, ODLCIS_FOCUSED);
        return nullptr;
    }
    // The item index must be set before LinkNode, which compares items through nItem when the
    // position is ODLC_HSORT.
    node->nItem = index;
    // From here m_Nodes owns the node, and the raw pointer stays usable until DeleteSubtree erases
    // the entry.
    m_Nodes.emplace(node, std::move(owned));
    LinkNode(node, parent, pInsertAfter, 0, true);
    // Top-level nodes have depth 1, their children 2. AppendRows copies the depth into the
    // record's indent.
    node->nDepth = parent == &m_Root ? 1 : parent->nDepth + 1;
    ODLCITEMDATA& record = m_arrItems[static_cast<std::size_t>(index)];
    record.pNode = node;
    record.iIndent = node->nDepth;

    RebuildRows();
    if (focusNode != nullptr) {
        m_nFocusRow = ItemToRow(focusNode->nItem);
        SetRowState(m_nFocusRow, ODLCIS_FOCUSED, ODLCIS_FOCUSED);
    }
    m_pHost->InvalidateAll();
    return node;
}

// Puts the node into the parent's singly linked child list. It changes links only; depth and
// display rows are left to the caller. With no children yet, the requested position does not
// matter.
void CODListModel::LinkNode(ODLCNODE* pNode, ODLCNODE* pParent, ODLCNODE* pInsertAfter, std::int32_t column,
                            bool ascending)
{
    pNode->pParent = pParent;
    pNode->pNext = nullptr;
    ODLCNODE* first = pParent->pFirstChild;
    if (first == nullptr) {
        pParent->pFirstChild = pNode;
        return;
    }
    if (ODIsNodeHandle(pInsertAfter, ODLC_HFIRST)) {
        pNode->pNext = first;
        pParent->pFirstChild = pNode;
        return;
    }
    if (ODIsNodeHandle(pInsertAfter, ODLC_HSORT)) {
        // Ties count as "before", so a new node lands ahead of its equals: with siblings a, c, c,
        // an ascending insert of c passes a and stops at the first c. The siblings must already be
        // in this order for the result to be sorted.
        const auto placeBefore = [&](const ODLCNODE* sibling) {
            const std::int32_t c = CompareItems(pNode->nItem, NodeColumn(pNode, column), sibling->nItem,
                                                NodeColumn(sibling, column));
            return ascending ? c <= 0 : c >= 0;
        };
        if (placeBefore(first)) {
            pNode->pNext = first;
            pParent->pFirstChild = pNode;
            return;
        }
        ODLCNODE* prev = first;
        while (prev->pNext != nullptr && !placeBefore(prev->pNext)) {
            prev = prev->pNext;
        }
        pNode->pNext = prev->pNext;
        prev->pNext = pNode;
        return;
    }
    // After a named sibling; one that is not a child of this parent (or the
    // "last" handle) appends.
    ODLCNODE* prev = first;
    while (prev->pNext != nullptr && prev != pInsertAfter) {
        prev = prev->pNext;
    }
    pNode->pNext = prev->pNext;
    prev->pNext = pNode;
}

// Deletes the node with its whole subtree and returns 1, or 0 when nothing was deleted. The root
// handle is refused, as it is not resolved here.
std::int32_t CODListModel::DeleteTreeItem(ODLCNODE* pNode)
{
    if ((m_dwStyle & ODLCS_TREE) == 0 || !IsValidNode(pNode)) {
        return 0;
    }
    ODLCNODE* focusNode = GetItemNode(OrderToIndex(m_nFocusRow));
    // If the focus is about to vanish, its heir is the next sibling, else the parent, else
    // nothing. This must be chosen before DeleteSubtree, which frees the links it is read from.
    if (focusNode != nullptr && (focusNode == pNode || IsAncestorOf(pNode, focusNode) != 0)) {
        focusNode = pNode->pNext != nullptr ? pNode->pNext : pNode->pParent;
        if (focusNode == &m_Root) {
            focusNode = nullptr;
        }
    }
    m_nFocusRow = -2;
    DeleteSubtree(pNode);
    RebuildRows();
    if (focusNode != nullptr) {
        m_nFocusRow = ItemToRow(focusNode->nItem);
        SetRowState(m_nFocusRow, ODLCIS_FOCUSED, ODLCIS_FOCUSED);
    }
    m_pHost->InvalidateAll();
    return 1;
}

// Works from the leaves up. Each recursive call unlinks the first child from this node, which is
// what lets the loop end. The caller must rebuild the rows afterwards.
void CODListModel::DeleteSubtree(ODLCNODE* pNode)
{
    while (pNode->pFirstChild != nullptr) {
        DeleteSubtree(pNode->pFirstChild);
    }
    if (pNode->nItem >= 0 && pNode->nItem < static_cast<std::int32_t>(m_arrItems.size())) {
        CoreDeleteItem(pNode->nItem);
    }
    // The list has no back links, so a node that is not the first child is unlinked by searching
    // for the sibling that points to it.
    ODLCNODE* parent = pNode->pParent;
    if (parent != nullptr) {
        if (parent->pFirstChild == pNode) {
            parent->pFirstChild = pNode->pNext;
        } else {
            for (ODLCNODE* sibling = parent->pFirstChild; sibling != nullptr; sibling = sibling->pNext) {
                if (sibling->pNext == pNode) {
                    sibling->pNext = pNode->pNext;
                    break;
                }
            }
        }
    }
    // Frees the node, so it has to come last: nItem, pParent and pNext are read above.
    m_Nodes.erase(pNode);
}

// Code 0 gives the top-level ancestor (a top-level node gives itself), 1 the next sibling, 2 the
// previous one, 3 the parent, 4 the first child and 5 the focused node. Even for code 5, pNode
// must resolve.
ODLCNODE* CODListModel::GetNextTreeItem(ODLCNODE* pNode, std::uint32_t code)
{
    ODLCNODE* node = ResolveNode(pNode);
    if (node == nullptr || code > 5) {
        return nullptr;
    }
    ODLCNODE* result = nullptr;
    switch (code) {
    case 0:
        if (node != &m_Root) {
            result = node;
            while (result->pParent != nullptr && result->pParent != &m_Root) {
                result = result->pParent;
            }
        }
        break;
    case 1:
        result = node->pNext;
        break;
    case 2:
        if (node->pParent != nullptr) {
            for (ODLCNODE* sibling = node->pParent->pFirstChild; sibling != nullptr; sibling = sibling->pNext) {
                if (sibling->pNext == node) {
                    result = sibling;
                    break;
                }
            }
        }
        break;
    case 3:
        // The root sentinel is not handed out: the parent of a top-level node is reported as
        // nullptr.
        result = node->pParent == &m_Root ? nullptr : node->pParent;
        break;
    case 4:
        result = node->pFirstChild;
        break;
    default:
        result = GetItemNode(OrderToIndex(m_nFocusRow));
        break;
    }
    return result;
}

ODLCNODE* CODListModel::GetItemNode(std::int32_t item) const
{
    if (IsVirtual() || item < 0 || item >= static_cast<std::int32_t>(m_arrItems.size())) {
        return nullptr;
    }
    return m_arrItems[static_cast<std::size_t>(item)].pNode;
}

std::int32_t CODListModel::GetNodeItem(const ODLCNODE* pNode) const
{
    return IsValidNode(pNode) ? pNode->nItem : -1;
}

// The root handle is tested first, because IsValidNode would reject it.
std::int32_t CODListModel::HasChildren(const ODLCNODE* pNode) const
{
    if (ODIsNodeHandle(pNode, ODLC_HROOT)) {
        pNode = &m_Root;
    } else if (!IsValidNode(pNode)) {
        return 0;
    }
    return pNode->pFirstChild != nullptr ? 1 : 0;
}

// A node is not its own ancestor, so DeleteTreeItem tests equality separately. pAncestor is only
// compared with the parents on the way up, not dereferenced.
std::int32_t CODListModel::IsAncestorOf(const ODLCNODE* pAncestor, const ODLCNODE* pNode) const
{
    if (ODIsNodeHandle(pAncestor, ODLC_HROOT)) {
        pAncestor = &m_Root;
    }
    if (pAncestor == nullptr || !IsValidNode(pNode)) {
        return 0;
    }
    for (const ODLCNODE* up = pNode->pParent; up != nullptr; up = up->pParent) {
        if (up == pAncestor) {
            return 1;
        }
    }
    return 0;
}

std::int32_t CODListModel::IsParentOf(const ODLCNODE* pParent, const ODLCNODE* pNode) const
{
    if (ODIsNodeHandle(pParent, ODLC_HROOT)) {
        pParent = &m_Root;
    }
    if (pParent == nullptr || !IsValidNode(pNode)) {
        return 0;
    }
    return pNode->pParent == pParent ? 1 : 0;
}

// Counts collapsed branches too. For a node with two children, one of which has three leaves, the
// result is 2, or 5 when recursive.
std::int32_t CODListModel::GetChildCount(const ODLCNODE* pNode, bool recursive) const
{
    if (ODIsNodeHandle(pNode, ODLC_HROOT)) {
        pNode = &m_Root;
    } else if (!IsValidNode(pNode)) {
        return 0;
    }
    std::int32_t count = 0;
    for (const ODLCNODE* child = pNode->pFirstChild; child != nullptr; child = child->pNext) {
        ++count;
        if (recursive) {
            count += GetChildCount(child, true);
        }
    }
    return count;
}

// A negative column makes NodeColumn use the caller's column again. The siblings are not sorted
// anew.
void CODListModel::SetNodeRowColumn(ODLCNODE* pNode, std::int32_t column)
{
    if (IsValidNode(pNode)) {
        pNode->nRowColumn = column;
    }
}

// Needed after a change of links or expansion. Row numbers held from before are stale afterwards,
// m_nFocusRow included, so callers save the focus as a node or item and look its row up again.
void CODListModel::RebuildRows()
{
    m_arrRowOrder.clear();
    AppendRows(&m_Root);
    m_nRowCount = static_cast<std::int32_t>(m_arrRowOrder.size());
    m_bRowMapDirty = true;
    m_pHost->OnMetricsChanged();
}

// Walks depth first, parent before children. With A expanded over B and C, C collapsed over D, and
// E after A, the rows are A, B, C, E. The parent's own bExpanded is not tested, so the root's
// children are shown whatever its flag says.
void CODListModel::AppendRows(ODLCNODE* pParent)
{
    for (ODLCNODE* node = pParent->pFirstChild; node != nullptr; node = node->pNext) {
        if (node->nItem < 0 || node->nItem >= static_cast<std::int32_t>(m_arrItems.size())) {
            continue;
        }
        m_arrRowOrder.push_back(node->nItem);
        ODLCITEMDATA& record = m_arrItems[static_cast<std::size_t>(node->nItem)];
        // A leaf ends up with neither bit. Records under a collapsed node are not visited and keep
        // their old bits until they are shown again.
        record.nState &= ~(ODLCIS_COLLAPSED | ODLCIS_EXPANDED);
        record.iIndent = node->nDepth;
        if (node->pFirstChild != nullptr) {
            record.nState |= node->bExpanded != 0 ? ODLCIS_EXPANDED : ODLCIS_COLLAPSED;
            if (node->bExpanded != 0) {
                AppendRows(node);
            }
        }
    }
}

// Code 0 collapses, 1 expands and 2 toggles. Returns 0 for another code, an unresolved node or a
// list that is no tree.
std::int32_t CODListModel::Expand(ODLCNODE* pNode, std::uint32_t code)
{
    ODLCNODE* node = ResolveNode(pNode);
    if (node == nullptr || code > 2 || !IsTree()) {
        return 0;
    }
    node->bExpanded = code == 2 ? (node->bExpanded == 0 ? 1 : 0) : static_cast<std::int32_t>(code);
    // Taken as an item before RebuildRows, since the row number may mean another item afterwards.
    const std::int32_t focusItem = OrderToIndex(m_nFocusRow);
    SetRowState(m_nFocusRow, 0, ODLCIS_FOCUSED);
    RebuildRows();
    if (node->bExpanded == 0) {
        // Rows hidden by the collapse leave the selection.
        for (std::size_t i = 0; i < m_ListSelected.size();) {
            const std::int32_t item = m_ListSelected[i];
            if (IsAncestorOf(node, GetItemNode(item)) != 0) {
                m_arrItems[static_cast<std::size_t>(item)].nState &= ~ODLCIS_SELECTED;
                m_ListSelected.erase(m_ListSelected.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
    }
    if (focusItem >= 0) {
        ODLCNODE* visible = GetItemNode(focusItem);
        // The climb does not stop at the first collapsed ancestor: the topmost one wins, as only
        // that one has a row. If D lies in C and C in A, both collapsed, the focus goes to A.
        for (ODLCNODE* up = visible != nullptr ? visible->pParent : nullptr; up != nullptr && up != &m_Root;
             up = up->pParent) {
            if (up->bExpanded == 0) {
                visible = up;
            }
        }
        m_nFocusRow = visible != nullptr ? ItemToRow(visible->nItem) : ItemToRow(focusItem);
        SetRowState(m_nFocusRow, ODLCIS_FOCUSED, ODLCIS_FOCUSED);
        m_pHost->ShowRow(m_nFocusRow, false);
    } else if (m_nFocusRow >= m_nRowCount) {
        m_nFocusRow = -2;
    }
    m_pHost->InvalidateAll();
    return 1;
}

// Applies the code to the node and down to maxDepth levels below it; a negative maxDepth means no
// limit. With 0 only the node itself changes, with 1 also its children. The root has no row, so
// only its descendants are handled.
std::int32_t CODListModel::ExpandAll(ODLCNODE* pNode, std::uint32_t code, std::int32_t maxDepth)
{
    ODLCNODE* node = ResolveNode(pNode);
    if (node == nullptr) {
        return 0;
    }
    if (node != &m_Root) {
        Expand(node, code);
    }
    ExpandLevels(node, code, 1, maxDepth);
    return 1;
}

void CODListModel::ExpandLevels(ODLCNODE* pNode, std::uint32_t code, std::int32_t level, std::int32_t maxDepth)
{
    if (maxDepth >= 0 && level > maxDepth) {
        return;
    }
    // Code 2 toggles each node by its own state, so a mixed branch stays mixed.
    for (ODLCNODE* child = pNode->pFirstChild; child != nullptr; child = child->pNext) {
        Expand(child, code);
        ExpandLevels(child, code, level + 1, maxDepth);
    }
}

std::int32_t CODListModel::EnsureNodeVisible(ODLCNODE* pNode, bool partial)
{
    if (!IsValidNode(pNode)) {
        return 0;
    }
    // Opened from the top down through Expand, so the focus stays on its item.
    std::vector<ODLCNODE*> closed;
    // Collects the closest ancestor first, hence the reverse walk below. EnsureVisible comes after
    // it, when the item has a row.
    for (ODLCNODE* up = pNode->pParent; up != nullptr && up != &m_Root; up = up->pParent) {
        if (up->bExpanded == 0) {
            closed.push_back(up);
        }
    }
    for (auto it = closed.rbegin(); it != closed.rend(); ++it) {
        Expand(*it, 1);
    }
    EnsureVisible(pNode->nItem, partial);
    return 1;
}

// Reorders only the sibling links; the display rows keep the old order until RebuildRows runs.
// With recursive, each level is sorted by itself and nodes keep their parent.
void CODListModel::SortTree(std::int32_t column, ODLCNODE* pParent, bool ascending, bool recursive)
{
    ODLCNODE* parent = ResolveNode(pParent);
    if (parent == nullptr) {
        return;
    }
    std::vector<ODLCNODE*> children;
    for (ODLCNODE* child = parent->pFirstChild; child != nullptr; child = child->pNext) {
        children.push_back(child);
    }
    for (ODLCNODE* child : children) {
        if (recursive && child->pFirstChild != nullptr) {
            SortTree(column, child, ascending, true);
        }
    }
    // Siblings that compare equal keep their order.
    ODStableSort(children, [&](const ODLCNODE* a, const ODLCNODE* b) {
        const std::int32_t c = CompareItems(a->nItem, NodeColumn(a, column), b->nItem, NodeColumn(b, column));
        return ascending ? c < 0 : c > 0;
    });
    // Relinks the whole chain from the sorted vector. The last node's pNext must become nullptr,
    // or its old link could close a loop.
    parent->pFirstChild = children.empty() ? nullptr : children.front();
    for (std::size_t i = 0; i < children.size(); ++i) {
        children[i]->pNext = i + 1 < children.size() ? children[i + 1] : nullptr;
    }
}
