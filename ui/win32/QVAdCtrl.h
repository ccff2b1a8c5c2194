// The host of the platform's advert control: opens pages in it and hands
// it the adverts the game server sends. Every call into the control is
// made on the thread that owns the window; other threads post theirs.
#pragma once

#include <afxdisp.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ui/AdvertPage.h"

// {7D3F2A10-5C4B-4E8A-9B21-3A6C0F1E7A03}
extern const CLSID CLSID_QVAdCtrl;

class CQVAdCtrl : public CWnd
{
public:
    CQVAdCtrl();
    static CQVAdCtrl* CreateObject() { return new CQVAdCtrl; }

    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // 1 when the control navigated; 0 for an empty url or the older
    // control's ".htm" fallback.
    BOOL OpenPage(const char* url, BOOL show);
    BOOL IsLive() const { return m_bCreated && m_bVersionOK; }
    BOOL IsUsable() const { return m_bCreated ? BOOL(m_bVersionOK) : TRUE; }

    // The advert a message block names, its pages resolved; none for a
    // missing or malformed block.
    static std::unique_ptr<kel::AdvertRecord> ChoosePage(const std::uint8_t* block, std::size_t length,
                                                          const char* first, const char* second,
                                                          const char* defaultUrl);
    // Hands the advert to the control (nothing without a usable control).
    static void PlayAdvertInControl(const std::uint8_t* block, std::size_t length, const char* first,
                                    const char* second, CQVAdCtrl* control);
    // The result window's advert, from any thread: method 9 whatever the
    // advert's layout, posted to the window's thread and made there; false
    // when the window is gone.
    bool PostAdvert(const kel::AdvertRecord& advert);

    std::uint32_t m_bVersionOK = 0;
    std::uint32_t m_bCreated = 0;

protected:
    // An advert posted from another thread plays here; adverts still queued
    // for the window are freed with it.
    afx_msg LRESULT OnPlayAdvert(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Play(const kel::AdvertRecord& advert, bool textCall);
    void Invoke(const kel::AdvertCall& call);
};
