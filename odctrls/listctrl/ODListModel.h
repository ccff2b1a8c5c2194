// The store behind the tree-list grid: items with their cell strings,
// columns and the shown-column order, the display row order, the selection
// list and focus cell, the tree of nodes, sorting, the virtual (owner data)
// mode with its record cache, and the saved column layout. It knows nothing
// of windows; the grid reaches its parent and repaints through IODListHost.
#pragma once

#include "odctrls/listctrl/ODListNotify.h"
#include "odctrls/listctrl/ODListRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Stored record of one item (also the default record and the cached records
// of the virtual mode).
struct ODLCITEMDATA {
    std::string strCells;
    std::int32_t nParam = -1;
    std::int32_t cyExtra = 0;
    std::int32_t iIndent = -1;
    std::uint32_t nState = 0;
    std::uint32_t lParam = 0;
    ODLCNODE* pNode = nullptr;
};

// One defined column, shown or hidden.
struct ODLCCOLUMN {
    std::uint32_t nFormat = 0;
    std::int32_t cx = 0;
    std::int32_t cxMin = 0;
    std::int32_t cxMax = 0;
    std::int32_t iImage = 0;
    std::string strText;
};

// Where the window shows the list, for hit-testing: the list area and the
// band of row -1 under the header (empty without one) in client
// coordinates, the horizontal scroll position, the top row, and how much of
// the band's bottom edge belongs to its frame.
struct ODLCVIEWAREA {
    ODLCRECT rcList{};
    ODLCRECT rcBand{};
    std::int32_t nScrollX = 0;
    std::int32_t nTopRow = 0;
    std::int32_t cyBandFrame = 0;
};

// Optional sort callback: negative, 0 or positive.
using ODLCCOMPAREFUNC = int (*)(std::int32_t item1, std::int32_t column1, std::int32_t item2,
                                std::int32_t column2, std::uintptr_t param);

class CODListModel {
public:
    static constexpr std::int32_t kExtraRecords = 128;
    static constexpr std::int32_t kTextBuffer = 256;

    explicit CODListModel(IODListHost* pHost = nullptr);
    virtual ~CODListModel();
    CODListModel(const CODListModel&) = delete;
    CODListModel& operator=(const CODListModel&) = delete;

    void SetHost(IODListHost* pHost);

    // Own style bits (low word). Turning on the no-focus-cell bit drops the
    // focus column.
    std::uint32_t GetOwnStyle() const { return m_dwStyle; }
    void SetOwnStyle(std::uint32_t style);
    bool IsVirtual() const { return (m_dwStyle & ODLCS_VIRTUAL) != 0; }
    bool IsTree() const { return (m_dwStyle & (ODLCS_TREE | ODLCS_TREEROWS)) != 0; }

    void SetNotifyMask(std::uint32_t mask) { m_dwNotifyMask = mask; }
    std::uint32_t GetNotifyMask() const { return m_dwNotifyMask; }
    std::int32_t GetDefaultColumnWidth() const { return m_nDefColumnWidth; }

    // Notifications, gated by the mask; 0 when gated or without a parent.
    virtual std::int32_t NotifyParent(const ODLCNOTIFY& notify);
    std::int32_t SendNotify(std::int32_t code, std::int32_t item, std::int32_t subItem, std::int32_t value1,
                            std::int32_t value2);
    // A click notice: the key flags, the hit point and flags, and the hit
    // item with its data (not in the virtual mode).
    std::int32_t NotifyItemClick(std::int32_t code, std::int32_t info, const ODLCHITTEST& hit);

    // --- Items -----------------------------------------------------------
    std::int32_t GetItemCount() const;
    void SetItemCountEx(std::int32_t count);
    std::int32_t GetRowCount() const { return m_nRowCount; }
    std::int32_t InsertItem(const char* text, std::int32_t iImage = -1, std::int32_t iStateImage = -1,
                            std::int32_t iValue = -1);
    std::int32_t InsertItemAt(std::int32_t index, const char* text, std::int32_t iImage = -1,
                              std::int32_t iStateImage = -1, std::int32_t iValue = -1);
    std::int32_t InsertItem(const ODLCITEM* pItem);
    std::int32_t DeleteItem(std::int32_t item);
    std::int32_t DeleteAllItems();
    std::int32_t GetItem(ODLCITEM* pItem);
    std::int32_t SetItem(const ODLCITEM* pItem, bool redraw = false);

    std::string GetItemText(std::int32_t item, std::int32_t subItem);
    std::int32_t GetItemTextEx(std::int32_t item, std::int32_t subItem, char* buffer, std::int32_t size);
    std::int32_t SetItemText(std::int32_t item, std::int32_t subItem, const char* text);
    std::int32_t GetItemImage(std::int32_t item, std::int32_t subItem);
    std::int32_t SetItemImage(std::int32_t item, std::int32_t subItem, std::int32_t image);
    std::int32_t GetItemStateImage(std::int32_t item, std::int32_t subItem);
    std::int32_t SetItemStateImage(std::int32_t item, std::int32_t subItem, std::int32_t image);
    std::uint32_t GetItemData(std::int32_t item);
    std::int32_t SetItemData(std::int32_t item, std::uint32_t data);
    std::uint32_t GetItemState(std::int32_t item);
    void SetItemState(std::int32_t item, std::uint32_t value, std::uint32_t mask);
    std::int32_t FindItem(const ODLCFINDINFO* pInfo, std::int32_t subItem, std::int32_t startItem);

    // --- Rows ------------------------------------------------------------
    std::int32_t ItemToRow(std::int32_t item);
    std::int32_t OrderToIndex(std::int32_t row) const;
    std::int32_t MoveRowUp(std::int32_t row);
    std::int32_t MoveRowDown(std::int32_t row);
    std::int32_t SetRowOrder(const std::vector<std::int32_t>& order);
    const std::vector<std::int32_t>& GetRowOrder() const { return m_arrRowOrder; }
    void SetRowState(std::int32_t row, std::uint32_t value, std::uint32_t mask);
    std::uint32_t GetRowState(std::int32_t row);
    // Scrolls the item's row into view (with partial, a row cut off at the
    // bottom is left as it is); 0 for an unknown item or one without a row.
    std::int32_t EnsureVisible(std::int32_t item, bool partial = false);
    // Copies the stored record of the row's item and returns the item; -2
    // for a row without an item.
    std::int32_t CopyRowRecord(std::int32_t row, ODLCITEMDATA& out);

    // --- Stored records and the virtual mode -------------------------------
    virtual ODLCITEMDATA* GetItemRecord(std::int32_t item, std::int32_t subItem, std::uint32_t mask);
    virtual std::int32_t SetItemRecord(std::int32_t item, const ODLCITEMDATA& record);
    virtual std::int32_t RequestItemData(ODLCITEMDATA* pRecord, std::int32_t item, std::int32_t subItem,
                                         std::uint32_t mask);
    virtual ODLCITEMDATA* GetExtraRecord(std::int32_t id);
    virtual ODLCITEMDATA* CreateExtraRecord(std::int32_t id);
    virtual void FreeExtraRecord(std::int32_t id);

    // --- Columns -----------------------------------------------------------
    // notifyChooser has an attached column chooser list the columns again;
    // deleting, showing or hiding a column always does.
    std::int32_t InsertColumn(std::int32_t index, const ODLCCOLUMNDESC* pDesc, bool notifyChooser = false);
    std::int32_t SetColumn(std::int32_t index, const ODLCCOLUMNDESC* pDesc, bool notifyChooser = false);
    std::int32_t DeleteColumn(std::int32_t index);
    std::int32_t DeleteAllColumns();
    const ODLCCOLUMN* GetColumn(std::int32_t index) const;
    // The column's text alignment (format bits 0-1: left, right, centre,
    // none); 0 for an unknown column.
    std::int32_t SetColumnAlignment(std::int32_t index, std::uint32_t alignment);
    std::int32_t GetDefinedColumnCount() const { return static_cast<std::int32_t>(m_arrColumns.size()); }
    // Shows a hidden column at a display position (past the end: last);
    // returns the position, -1 when already shown or the column is unknown.
    std::int32_t ShowColumn(std::int32_t column, std::int32_t position);
    std::int32_t HideColumn(std::int32_t column);
    std::int32_t HideAllColumns();
    std::int32_t IsColumnShown(std::int32_t column) const { return ColumnToPosition(column) >= 0 ? 1 : 0; }
    std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(m_arrHeaderOrder.size()); }
    std::int32_t GetColumnIndex(std::int32_t position) const;
    std::int32_t ColumnToPosition(std::int32_t column) const;
    // Moves a shown column to another display position (a header drag).
    std::int32_t MoveColumn(std::int32_t column, std::int32_t position);
    std::int32_t SetColumnWidth(std::int32_t column, std::int32_t width);
    // Sets the column's own width: the stretch is taken off the first shown
    // column for the change and given back afterwards.
    std::int32_t SetColumnWidthEx(std::int32_t column, std::int32_t width);
    // The column's own width, without the stretch it may carry.
    std::int32_t GetColumnWidth(std::int32_t column) const;
    // The width the column takes on screen, the stretch included.
    std::int32_t GetShownWidth(std::int32_t column) const;
    std::int32_t GetTotalWidth() const { return m_nTotalWidth; }
    // Extra pixels given to the column shown first (and to its minimum and
    // maximum); they follow whichever column is first and are left out of
    // the saved layout.
    void SetStretchWidth(std::int32_t width);
    std::int32_t GetStretchWidth() const { return m_nStretchWidth; }
    // A gutter one row height wide at the left edge, in the 3D-face colour,
    // that marks the stretched first column; drawn only while a stretch
    // width is set.
    void SetStretchGutter(bool on) { m_bStretchGutter = on; }
    bool HasStretchGutter() const { return m_bStretchGutter && m_nStretchWidth > 0; }

    // The column layout in its profile form, and applying one read back:
    // 1 when applied, 0 (and nothing changed) for an empty or refused text.
    std::string SaveColumnState() const;
    std::int32_t LoadColumnState(const std::string& text);

    // --- Sorting -----------------------------------------------------------
    std::int32_t SetCompareFunc(ODLCCOMPAREFUNC fn, std::uintptr_t param);
    ODLCCOMPAREFUNC GetCompareFunc() const { return m_pfnCompare; }
    virtual std::int32_t CompareItems(std::int32_t item1, std::int32_t column1, std::int32_t item2,
                                      std::int32_t column2);
    virtual std::int32_t CompareItemRecords(const ODLCITEM* pRecord1, const ODLCITEM* pRecord2);
    std::int32_t SortItems(std::int32_t column, bool ascending);
    std::int32_t SortByHeader();
    std::int32_t GetSortColumn(std::int32_t* pColumn, bool* pAscending) const;
    // Sorts rows first..last; rows that compare equal keep their order.
    virtual void QuickSortRows(std::int32_t column, std::int32_t firstRow, std::int32_t lastRow, bool ascending);
    virtual void SortTree(std::int32_t column, ODLCNODE* pParent, bool ascending, bool recursive);

    // --- Copy text -----------------------------------------------------------
    void SetCopyIndent(const std::string& indent) { m_strCopyIndent = indent; }
    virtual std::string GetItemTextForCopy(std::int32_t item, char separator);
    // The selected rows' copy texts in row order, one after another.
    std::string GetSelectionText();

    // --- Tree ----------------------------------------------------------------
    ODLCNODE* InsertTreeItem(const char* text, std::int32_t iImage, std::int32_t iStateImage, std::int32_t iValue,
                             ODLCNODE* pParent, ODLCNODE* pInsertAfter, std::int32_t rowColumn = -1);
    std::int32_t DeleteTreeItem(ODLCNODE* pNode);
    ODLCNODE* GetNextTreeItem(ODLCNODE* pNode, std::uint32_t code);
    ODLCNODE* GetItemNode(std::int32_t item) const;
    std::int32_t GetNodeItem(const ODLCNODE* pNode) const;
    std::int32_t HasChildren(const ODLCNODE* pNode) const;
    std::int32_t IsAncestorOf(const ODLCNODE* pAncestor, const ODLCNODE* pNode) const;
    std::int32_t IsParentOf(const ODLCNODE* pParent, const ODLCNODE* pNode) const;
    std::int32_t GetChildCount(const ODLCNODE* pNode, bool recursive) const;
    std::int32_t Expand(ODLCNODE* pNode, std::uint32_t code);
    std::int32_t ExpandAll(ODLCNODE* pNode, std::uint32_t code, std::int32_t maxDepth);
    std::int32_t EnsureNodeVisible(ODLCNODE* pNode, bool partial = false);
    void SetNodeRowColumn(ODLCNODE* pNode, std::int32_t column);

    // --- Options and row metrics ----------------------------------------------
    // Codes 1-15; string codes (3, 5, 15) take a const char* in value.
    // Returns 1, or 0 for an unknown code or a bad value (nothing changed).
    std::int32_t SetOption(std::uint32_t code, std::uintptr_t value);
    // The stored value of a drawing option (4, 10, 11, 12, 13; 4 and 11 in
    // their stored form) and the text of option 3.
    std::uint32_t GetDrawOption(std::uint32_t code) const;
    const std::string& GetDrawText() const { return m_strDrawText; }
    std::int32_t GetCellMargin() const { return m_nCellMargin; }
    bool GetVarRowHeight() const { return m_bVarRowHeight != 0; }
    std::int32_t GetRowHeight() const { return m_nRowHeight; }
    void SetRowHeight(std::int32_t height);
    void SetImageSize(std::int32_t cx, std::int32_t cy);
    void SetStateImageSize(std::int32_t cx, std::int32_t cy);
    std::int32_t GetImageWidth() const { return m_cxImage; }
    std::int32_t GetStateImageWidth() const { return m_cxStateImage; }
    std::int32_t GetStateImageHeight() const { return m_cyStateImage; }
    // "Sort by: %s" with the column title for columns that ask for a tip.
    std::string GetColumnTip(std::int32_t column) const;
    // Height of a row: the row height plus its extra height when rows vary.
    std::int32_t GetRowExtent(std::int32_t row);
    // Rows that fit in height pixels, walking down from *pFirst (or topRow)
    // or up from *pLast; stores the other end. wholeOnly leaves out a row
    // that takes the last pixel.
    std::int32_t RowsInView(std::int32_t height, std::int32_t topRow, bool wholeOnly, std::int32_t* pFirst,
                            std::int32_t* pLast, bool upward);
    // Left edge of a display position relative to the first one.
    std::int32_t GetPositionLeft(std::int32_t position) const;
    // A part of a cell whose rectangle is given: 0 whole, 1 image, 2 state
    // image, 3 text, 4 text measured from the first position. 0 when the
    // part is missing or does not fit.
    std::int32_t GetSubItemRect(std::int32_t item, std::int32_t column, const ODLCRECT& cell, std::int32_t code,
                                ODLCRECT* pRect);

    // What lies under the point of the record; returns its item, -2 for
    // none, -1 for a null record (or the band of row -1).
    std::int32_t HitTest(ODLCHITTEST* pHit, const ODLCVIEWAREA& view);

    // --- Selection and focus -------------------------------------------------
    virtual void SelectRange(std::int32_t fromRow, std::int32_t toRow, bool select, bool keepOthers, bool toggle,
                             bool notify);
    void SelectItem(std::int32_t item, bool keepOthers);
    void SelectNode(ODLCNODE* pNode, bool keepOthers);
    void SelectItems(const std::int32_t* items, std::int32_t count, bool keepOthers);
    void SelectNodes(ODLCNODE* const* nodes, std::int32_t count, bool keepOthers);
    void ClearSelection();
    void InvertSelection();
    void SelectAll();
    void SelectMatching(std::int32_t column, const char* pattern, bool keepOthers);
    void SelectByMaxData(std::int32_t subItem, std::int32_t maxValue, bool keepOthers);
    std::int32_t GetFirstSelectedItem();
    std::int32_t GetNextSelectedItem(std::int32_t item);
    std::int32_t GetSelectedItems(std::int32_t* buffer, std::int32_t max);
    // The display rows of the selected items, top to bottom; items without
    // a row (in a closed tree node) are left out.
    void GetSelectedRows(std::vector<std::int32_t>& rows);
    const std::vector<std::int32_t>& GetSelectionList() const { return m_ListSelected; }
    std::int32_t SetFocusCell(std::int32_t row, std::int32_t columnPosition);
    std::int32_t GetFocusCell(std::int32_t* pColumn) const;

private:
    bool IsValidNode(const ODLCNODE* pNode) const;
    ODLCNODE* ResolveNode(ODLCNODE* pNode);
    bool ItemIndexValid(std::int32_t item) const;
    std::int32_t CoreInsertItem(const ODLCITEM& item);
    void CoreDeleteItem(std::int32_t item);
    void LinkNode(ODLCNODE* pNode, ODLCNODE* pParent, ODLCNODE* pInsertAfter, std::int32_t column, bool ascending);
    void DeleteSubtree(ODLCNODE* pNode);
    void RebuildRows();
    void AppendRows(ODLCNODE* pParent);
    void ExpandLevels(ODLCNODE* pNode, std::uint32_t code, std::int32_t level, std::int32_t maxDepth);
    void DropFromSelection(std::int32_t item);
    void AddToSelection(std::int32_t item);
    bool IsInSelection(std::int32_t item) const;
    void SetSelectedBit(std::int32_t item, bool selected);
    std::uint32_t SelectionState(std::int32_t item);
    bool ChangeSelection(std::int32_t item, std::uint32_t newState, bool notify);
    void RecountWidth();
    void ApplyStretch();
    void TakeStretchBack();
    // Takes a shown column out of the display order; 0 when it was hidden.
    std::int32_t RemoveShownColumn(std::int32_t column);
    std::int32_t NodeColumn(const ODLCNODE* pNode, std::int32_t column) const;

    IODListHost m_NullHost;
    IODListHost* m_pHost;

    std::uint32_t m_dwStyle = 0;
    std::int32_t m_bCacheRecords = 1;
    std::int32_t m_nDefColumnWidth = 200;
    std::int32_t m_nTotalWidth = 0;
    static constexpr std::int32_t kMinUnstretchedWidth = 20;
    std::int32_t m_nStretchWidth = 0;
    std::int32_t m_nStretchColumn = -1;  // the column carrying the stretch; -1 none
    bool m_bStretchGutter = false;
    std::int32_t m_nRowCount = 0;
    std::vector<ODLCCOLUMN> m_arrColumns;
    std::vector<ODLCITEMDATA> m_arrItems;
    ODLCNODE m_Root{};
    std::unordered_map<const ODLCNODE*, std::unique_ptr<ODLCNODE>> m_Nodes;
    std::int32_t m_bDefaultItem = 0;
    ODLCITEMDATA m_DefaultItem;
    std::int32_t m_ExtraIds[kExtraRecords];
    ODLCITEMDATA m_Extra[kExtraRecords];
    std::vector<std::int32_t> m_ListSelected;
    std::vector<std::int32_t> m_arrHeaderOrder;  // display position -> column
    std::int32_t m_nFocusRow = -2;  // -2 none, -1 the fixed top row
    std::int32_t m_nFocusColumn = -1;
    std::vector<std::int32_t> m_arrRowOrder;
    bool m_bRowMapDirty = true;
    std::unordered_map<std::int32_t, std::int32_t> m_MapItemToRow;
    ODLCCOMPAREFUNC m_pfnCompare = nullptr;
    std::uintptr_t m_lCompareParam = 0;
    std::uint32_t m_dwNotifyMask = 0xFFFFFFFFu;
    std::int32_t m_nSortColumn = -1;  // the column carrying the sort mark
    bool m_bSortAscending = true;
    char m_chCopySeparator = '\t';
    std::int32_t m_nCellMargin = 6;
    std::int32_t m_nRowHeight = 10;
    std::int32_t m_bVarRowHeight = 1;
    std::int32_t m_cxImage = 0;
    std::int32_t m_cyImage = 0;
    std::int32_t m_cxStateImage = 8;
    std::int32_t m_cyStateImage = 8;
    std::string m_strSortTip = "Sort by: %s";
    std::string m_strDrawText;
    std::uint32_t m_dwDrawOptions[14] = {};
    std::string m_strCopyIndent = "  ";
};
