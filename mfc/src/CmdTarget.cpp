/*
 * Routes commands, notifications and control events to handlers listed in static tables. A table
 * ends with an entry whose pfn is null and links to the table of its base class, so a search
 * starts at the map the object reports and works down to the empty tables supplied here for
 * CCmdTarget. FindMessageEntry only looks an entry up, while OnCmdMsg and OnEvent also call the
 * handler and go on searching when it returns FALSE.
 */
#include <afxwin.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

const AFX_MSGMAP_ENTRY kNoEntries[] = {{0, 0, 0, 0, nullptr}};
// The null base-map function is what stops the walk up the class chain.
const AFX_MSGMAP kCmdTargetMap = {nullptr, &kNoEntries[0]};

bool IsCommandKind(UINT nMessage)
{
    return nMessage == WM_COMMAND || nMessage == WM_NOTIFY;
}

bool IsReflectedCommandKind(UINT nMessage)
{
    return nMessage == WM_REFLECT_BASE + WM_COMMAND || nMessage == WM_REFLECT_BASE + WM_NOTIFY;
}

bool Matches(const AFX_MSGMAP_ENTRY& e, UINT nMessage, UINT nCode, UINT nID)
{
    // A registered message gets its number at run time, so the entry points to the variable that
    // holds it. Zero there means not registered, and must not match WM_NULL, which is 0 as well.
    if (e.pnRegisteredMessage != nullptr)
        return *e.pnRegisteredMessage != 0 && *e.pnRegisteredMessage == nMessage;
    if (e.nMessage != nMessage) return false;
    // Command and notification codes are compared as 16-bit values, so a
    // negative notification code matches however it was widened.
    if (IsCommandKind(nMessage))
        return LOWORD(e.nCode) == LOWORD(nCode) && nID >= e.nID && nID <= e.nLastID;
    // The control ID is not compared for a reflected message; the code alone decides.
    if (IsReflectedCommandKind(nMessage)) return LOWORD(e.nCode) == LOWORD(nCode);
    return true;
}

}  // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &kCmdTargetMap; }

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // The first match in table order wins, and a derived class's table is read before its
        // base's.
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e)
            if (Matches(*e, nMessage, nCode, nID)) return e;
    }
    return nullptr;
}

BOOL CCmdTarget::DispatchEntry(const AFX_MSGMAP_ENTRY* pEntry, AFX_MSGCALL& call)
{
    return pEntry->pfn(this, call);
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT nMessage = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    AFX_NOTIFY* pNotify = nullptr;
    // A notification arrives with WM_NOTIFY in the high word and its code in the low word.
    // NM_CLICK (-2) comes as 0x004EFFFE and leaves code 0xFFFE, which Matches compares with the
    // low word of the entry. A plain command code of -1 has the high word 0xFFFF and stays a
    // WM_COMMAND.
    if (HIWORD(static_cast<UINT>(nCode)) == WM_NOTIFY) {
        nMessage = WM_NOTIFY;
        code = LOWORD(static_cast<UINT>(nCode));
        pNotify = static_cast<AFX_NOTIFY*>(pExtra);
    }
    // Every matching entry gets a turn until one takes the command: the
    // *_EX handlers may decline.
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (!Matches(*e, nMessage, code, nID)) continue;
            // With pHandlerInfo given this is only a query: the first match is reported and no
            // handler runs, so TRUE does not promise that the handler would accept the command.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                pHandlerInfo->pEntry = e;
                return TRUE;
            }
            AFX_MSGCALL call;
            call.message = nMessage;
            call.nID = nID;
            call.nCode = code;
            if (pNotify != nullptr) {
                call.pExtra = pNotify->pNMHDR;
                call.lParam = reinterpret_cast<LPARAM>(pNotify->pNMHDR);
                // The handler starts from the caller's current result, so one that sets nothing
                // leaves it unchanged. The value is written back even when the handler declines,
                // and the next match then starts from it.
                if (pNotify->pResult != nullptr) call.lResult = *pNotify->pResult;
            }
            const BOOL handled = e->pfn(this, call);
            if (pNotify != nullptr && pNotify->pResult != nullptr) *pNotify->pResult = call.lResult;
            if (handled) return TRUE;
        }
    }
    return FALSE;
}

namespace {
const AFX_EVENTSINKMAP_ENTRY kNoEventEntries[] = {{0, 0, nullptr}};
const AFX_EVENTSINKMAP kCmdTargetEventMap = {nullptr, &kNoEventEntries[0]};
}  // namespace

const AFX_EVENTSINKMAP* CCmdTarget::GetThisEventSinkMap() { return &kCmdTargetEventMap; }

const AFX_EVENTSINKMAP* CCmdTarget::GetEventSinkMap() const { return GetThisEventSinkMap(); }

BOOL CCmdTarget::OnEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pDispParams)
{
    for (const AFX_EVENTSINKMAP* map = GetEventSinkMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            // The handler runs only when both IDs match, and a FALSE from it lets the search
            // continue.
            if (e->nCtrlID == nCtrlID && e->dispid == dispid && e->pfn(this, pDispParams)) return TRUE;
        }
    }
    return FALSE;
}
