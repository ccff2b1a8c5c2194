// The contract between the game and the platform's item service: the class
// ids, the interfaces by vtable slot and the outgoing event interface. The
// values identify our own deployment's components; the slot order and the
// arguments are what the game calls.
#pragma once

#include <windows.h>
#include <ole2.h>
#include <ocidl.h>

namespace kel {

// {5B2E9C41-7A3D-4E86-B1F0-6C2D8E4A1001}
constexpr CLSID kClsidItemServer = {0x5b2e9c41, 0x7a3d, 0x4e86, {0xb1, 0xf0, 0x6c, 0x2d, 0x8e, 0x4a, 0x10, 0x01}};
// {5B2E9C41-7A3D-4E86-B1F0-6C2D8E4A1002}
constexpr IID kIidItemServer = {0x5b2e9c41, 0x7a3d, 0x4e86, {0xb1, 0xf0, 0x6c, 0x2d, 0x8e, 0x4a, 0x10, 0x02}};
// {5B2E9C41-7A3D-4E86-B1F0-6C2D8E4A1003}
constexpr IID kIidItemServerEx = {0x5b2e9c41, 0x7a3d, 0x4e86, {0xb1, 0xf0, 0x6c, 0x2d, 0x8e, 0x4a, 0x10, 0x03}};
// {5B2E9C41-7A3D-4E86-B1F0-6C2D8E4A1004}
constexpr IID kDiidItemServerEvents = {0x5b2e9c41, 0x7a3d, 0x4e86, {0xb1, 0xf0, 0x6c, 0x2d, 0x8e, 0x4a, 0x10, 0x04}};
// {5B2E9C41-7A3D-4E86-B1F0-6C2D8E4A1005}
constexpr CLSID kClsidItemFlash = {0x5b2e9c41, 0x7a3d, 0x4e86, {0xb1, 0xf0, 0x6c, 0x2d, 0x8e, 0x4a, 0x10, 0x05}};
// {5B2E9C41-7A3D-4E86-B1F0-6C2D8E4A1006}
constexpr IID kIidItemFlash = {0x5b2e9c41, 0x7a3d, 0x4e86, {0xb1, 0xf0, 0x6c, 0x2d, 0x8e, 0x4a, 0x10, 0x06}};

// Dispatch ids of the service's events.
enum ItemServerEvent : DISPID {
    kItemEventChosen = 1,
    kItemEventForward = 2,
    kItemEventBlink = 3,
    kItemEventText = 4,
    kItemEventBalances = 5,
    kItemEventNone = 6,
};

}  // namespace kel

// Slots 3 to 22 after IUnknown's three; the reserved ones are never called.
struct IItemServer : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHostWindow(HWND hFrame, LONG a, LONG b, LONG c, LONG d, HWND hOwner) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetItemArea(LONG left, LONG top, LONG width, LONG height) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;
    virtual HRESULT STDMETHODCALLTYPE Register(LONG gameId, BSTR product, ULONG version) = 0;
    virtual HRESULT STDMETHODCALLTYPE Start() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetState(LONG code, LONG value) = 0;
    virtual HRESULT STDMETHODCALLTYPE Open() = 0;
    // A game-server message the game does not handle itself, as a whole
    // message block (id, body length, code when bit 31 of the id is set,
    // body): the counterpart of the service's forward event.
    virtual HRESULT STDMETHODCALLTYPE ForwardMessage(const BYTE* pBlock) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowItemEffect(LONG code, HWND hFrame, LONG x, LONG y, LONG value1,
                                                     LONG value2, LONG* pOut) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBalances(LONG zero, LONG first, LONG second, LONG zero2) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetItemFlag(LONG code, LONG flag) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOption(LONG option) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryItemText(LONG kind, LONG code, char* pBuffer, LONG size) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPair(LONG a, LONG b) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMode(LONG mode) = 0;
};

struct IItemServerEx : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE NoteItemId(ULONG id) = 0;
};

struct IItemFlash : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close(LONG flag) = 0;
    virtual HRESULT STDMETHODCALLTYPE Init(LONG a, LONG b) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Play(BSTR path, LONG left, LONG top, LONG width, LONG height, HWND hParent,
                                           LONG mode, LONG a, LONG b) = 0;
};
