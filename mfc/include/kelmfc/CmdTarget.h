// CCmdTarget: the base of every object that receives messages or commands
// through a message map. A message map is a static table of entries, each
// naming the message (or command code and control-id range) it takes and a
// typed thunk that unpacks the message parameters and calls the handler.
// The maps of a class chain to the map of its base class.
#pragma once
#include "Object.h"

class CCmdTarget;

// One message or command in flight through the maps.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;          // command or control id
    UINT nCode = 0;        // command or notification code
    void* pExtra = nullptr;  // NMHDR* for notifications
    LRESULT lResult = 0;
};

// Unpacks the call and runs the handler; FALSE when the handler declined
// (the *_EX forms), so that routing goes on.
typedef BOOL (*AFX_PMSGTHUNK)(CCmdTarget* pTarget, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_*, WM_COMMAND, WM_NOTIFY, or WM_REFLECT_BASE + message
    UINT nCode;     // control or notification code
    UINT nID;       // first control id
    UINT nLastID;   // last control id (equal to nID for a single id)
    AFX_PMSGTHUNK pfn;  // null ends the table
    // For a registered message: the variable that holds its number
    // (nMessage is then kRegisteredMessage).
    const UINT* pnRegisteredMessage = nullptr;
};

// nMessage of entries whose message number is only known at run time.
constexpr UINT kRegisteredMessage = 0xC000;

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Handler information asked for by command routing (unused fields kept for
// source compatibility).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// What a WM_NOTIFY carries through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// One entry of an event sink map: an event (dispatch id) of the hosted
// control with the given control id, and the thunk that unpacks its
// parameters and calls the handler. FALSE from the thunk: not handled.
typedef BOOL (*AFX_PEVENTTHUNK)(CCmdTarget* pTarget, DISPPARAMS* pDispParams);

struct AFX_EVENTSINKMAP_ENTRY {
    UINT nCtrlID;
    DISPID dispid;
    AFX_PEVENTTHUNK pfn;  // null ends the table
};

struct AFX_EVENTSINKMAP {
    const AFX_EVENTSINKMAP* (*pfnGetBaseMap)();
    const AFX_EVENTSINKMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode = notification code, or MAKELONG(code,
    // WM_NOTIFY) with pExtra = AFX_NOTIFY*) to this object's map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The first entry of this object's maps (derived first) for the message.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const;
    // Runs a found entry with the given call.
    BOOL DispatchEntry(const AFX_MSGMAP_ENTRY* pEntry, AFX_MSGCALL& call);

    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Events of hosted ActiveX controls.
    static const AFX_EVENTSINKMAP* GetThisEventSinkMap();
    virtual const AFX_EVENTSINKMAP* GetEventSinkMap() const;
    // Runs the handler of the event, if the map has one; FALSE otherwise.
    BOOL OnEvent(UINT nCtrlID, DISPID dispid, DISPPARAMS* pDispParams);

};

#define DECLARE_MESSAGE_MAP()                                \
protected:                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();            \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                      \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                 \
    {                                                                               \
        typedef theClass ThisClass;                                                 \
        typedef baseClass TheBaseClass;                                             \
        static const AFX_MSGMAP_ENTRY kEntries[] = {

#define END_MESSAGE_MAP()                                                              \
        {0, 0, 0, 0, nullptr}};                                                        \
        static_assert(sizeof(ThisClass) > 0, "message map class");                     \
        static const AFX_MSGMAP kMap = {&TheBaseClass::GetThisMessageMap, &kEntries[0]}; \
        return &kMap;                                                                  \
    }
