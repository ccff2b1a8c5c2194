// The host of the platform's chat control: creates it by class id and
// calls its properties and methods by dispatch id. Methods that older
// releases of the control lack are only called when the installed
// QVChatEx.dll is new enough; every call made while the control is missing
// or failing is logged and answers 0.
#pragma once

#include <afxdisp.h>

#include <cstdint>

#include "platform/integration/win32/FileVersion.h"
#include "platform/integration/win32/QVChatInit.h"

// {7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A01}
extern const CLSID CLSID_QVChatEx;

class CQVChatEx : public CWnd, public IQVChatControl
{
public:
    CQVChatEx();

    // The host window; without the control (not installed or not
    // registered) a plain window of the same place.
    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // True once the control was created.
    bool HasControl() const { return m_pCtrlSite != nullptr; }
    // The control's version, read at its first use: by then the control is
    // made and its module loaded, which the version is read from instead of
    // from the file mapped once more before the control loads it.
    CFileVersion& DllVersion();
    // The lowest version that knows the method; null for the ungated ones.
    static const char* MethodGate(DISPID dispid);

    // The event the control fires when the player kicks a user from its
    // list: one text argument, the user's name.
    static constexpr DISPID kKickEvent = 1;
    // The control's list of the table's users (a report list view inside
    // the control); null without the control or the list.
    HWND UserList() const;
    // Writes the value ("%d") into column 3 of the named user's row; false
    // when the list or the row is missing.
    bool SetUserListValue(const char* name, long value) const;

    // Properties 1..34, -504 and -520, typed as the control declares them.
    long GetLongProperty(DISPID dispid) const;
    void SetLongProperty(DISPID dispid, long value);
    CString GetTextProperty(DISPID dispid) const;
    void SetTextProperty(DISPID dispid, const char* value);
    short GetShortProperty(DISPID dispid) const;
    void SetShortProperty(DISPID dispid, short value);
    BOOL GetBoolProperty(DISPID dispid) const;
    void SetBoolProperty(DISPID dispid, BOOL value);
    LPDISPATCH GetDispatchProperty(DISPID dispid) const;
    void SetDispatchProperty(DISPID dispid, LPDISPATCH value);

    // IQVChatControl: the set-up calls of the chat start.
    void Invoke57(bool value) override;
    void SetProperty18(const char* address) override;
    void SetProperty19(std::int16_t port) override;
    bool Invoke35() override;
    bool Invoke49(const void* block, std::int32_t size) override;
    bool Invoke47(const void* block, std::int32_t size, const char* text, const char* second, const char* third,
                  std::int32_t number, std::int32_t last) override;

    void Invoke36();
    void Invoke37(const char* a, const char* b, const char* c, const char* d, const char* e, long f, long g);
    void Invoke38(const char* a, const char* b, const char* c, const char* d);
    void Invoke39(const char* a, const char* b, const char* c, const char* d, const char* e, long f, long g);
    BOOL Invoke40(const char* text);
    void Invoke41();
    void Invoke42();
    void Invoke43(const char* text);
    long Invoke44();
    BOOL Invoke45(long a, long b, const char* c, const char* d, const char* e, long f, long g);
    BOOL Invoke46(long a, long b, const char* c, const char* d);
    BOOL Invoke48(long a, BOOL b);
    BOOL Invoke50(short value);
    BOOL Invoke51(const char* a, const char* b);
    void Invoke52(long kind, const char* text);
    void Invoke53();
    void Invoke54();
    void Invoke55(const char* text);
    BOOL Invoke56();
    void Invoke58(const char* text);
    void Invoke59(BOOL value);
    void Invoke60(BOOL value);
    BOOL Invoke61(const char* a, const char* b, const char* c, const char* d, const char* e);
    BOOL Invoke62(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f);
    BOOL Invoke63(const char* text, long* value);
    long Invoke64(const char* text, long value);
    BOOL Invoke65(const char* text, long* value);
    long Invoke66(const char* text, long value);
    BOOL Invoke67(const char* a, const char* b, long c);
    BOOL Invoke68(const char* a, const char* b, const char* c);
    BOOL Invoke69(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f);
    void Invoke70(BOOL value);
    long Invoke71();
    BOOL Invoke72(short value);
    long Invoke73();
    void Invoke74(long a, long b);
    void Invoke75(const char* text);
    void Invoke76(long a, long b, long c);
    // The control takes a pointer and reads the line at it.
    void Invoke77(long* value);
    // A chat line for the control's pane, through method 77.
    void ShowLine(const char* text);
    void Invoke78();
    void Invoke79(long a, long b);
    void Invoke80(const char* a, long b, long c, long d);
    void AboutBox();
    void Invoke81(long value);
    void Invoke82(const char* text);
    void Invoke83(long value);
    void Invoke84();
    void Invoke85(BOOL value);
    void Invoke86(BOOL value);
    void Invoke87(BOOL value);
    BOOL Invoke88(long a, long b);

private:
    // Calls the method when the control exists and the gate lets it.
    template <typename... Args>
    void Call(DISPID dispid, VARTYPE vtRet, void* pvRet, const char* params, Args... args);
    bool Allowed(DISPID dispid);

    CFileVersion m_Version;
    bool m_bVersionRead = false;
};
