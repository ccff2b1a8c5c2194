// A small emote picker opened from a face button: a popup grid of the
// current set's emotes with two page buttons. The button keeps the chosen
// emote and shows it. (The table's own picker is the emote window.)
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WindowMessages.h"
#include "windows/win32/HoverButton.h"
#include "windows/win32/ImageEx.h"

constexpr UINT kFacePopupPrevId = 9998;
constexpr UINT kFacePopupNextId = 9999;

using FaceImages = std::vector<std::unique_ptr<CImageEx>>;

class CFacePopup : public CWnd {
public:
    CFacePopup() = default;
    ~CFacePopup() override;

    // The popup at a screen point, owned by the face button, with the
    // emotes of set 1 (the big pictures) or set 2 (the small ones).
    virtual BOOL Create(CWnd* pOwner, POINT at, const FaceImages& set1, const FaceImages& set2, int set);
    CHoverButton* Emote(std::int32_t index);
    int Set() const { return m_nSet; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnPrev();
    afx_msg void OnNext();
    afx_msg LRESULT OnEmoteClick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CHoverButton>> m_Emotes[2];
    CButton m_Prev;
    CButton m_Next;
    CWnd* m_pOwner = nullptr;
    int m_nSet = 1;
    int m_nRows = 0;
};

class CFaceButtonWnd : public CWnd {
public:
    CFaceButtonWnd() = default;
    ~CFaceButtonWnd() override;

    // A 24 x 24 child; the sets load from "face\big" and "face\small"
    // under the program folder.
    BOOL Create(CWnd* pParent, POINT at, UINT id, const std::string& programFolder);
    void OpenPopup();
    CFacePopup* Popup() const { return m_pPopup.get(); }
    std::int32_t Selected() const { return m_nSelected; }
    int Set() const { return m_nSet; }
    std::int32_t SetCount() const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnFacePicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFacePage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CFacePopup> m_pPopup;
    FaceImages m_Sets[2];
    std::int32_t m_nSelected = -1;
    int m_nSet = 1;
};
