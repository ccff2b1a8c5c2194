// The chooser of spoken table phrases (the theme's sound pack): category
// buttons, a recent list kept in the profile, a scrolling list of phrases
// that sends the clicked one to the table, and a switch that turns the
// theme's phrase sounds on or off.
#pragma once

#include <afxwin.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ui/win32/SkinButton.h"
#include "windows/ThemePhrases.h"
#include "windows/win32/HandEndPaint.h"
#include "windows/win32/SkinScrollBar.h"

class CThemeResource;

constexpr UINT kCmdThemeSoundSwitch = 148;

// What the chooser needs of the frame. Every callback may be left empty.
struct ThemeSoundHost {
    HWND frame = nullptr;  // owner; "ptWnd" is in its client area
    CThemeResource* theme = nullptr;
    std::string phraseFile;  // the sound pack's ini with the "01-%d" phrases
    std::function<std::string()> readHistory;
    std::function<void(const std::string&)> writeHistory;
    // Sends the phrase to the table (message 0x35120).
    std::function<void(std::int32_t phrase)> sendPhrase;
    std::function<bool()> themeSoundOn;
    // Flips the "ThemeSound" setting and saves it.
    std::function<void()> flipThemeSound;
    std::function<void(HWND button, const char* text)> setTip;
};

class CThemeSoundWnd : public CWnd {
public:
    explicit CThemeSoundWnd(const ThemeSoundHost& host);
    ~CThemeSoundWnd() override;

    BOOL CreateHidden();
    // With the owner shown: clears the hover, refills the list (all phrases
    // when no category was chosen yet, the recent list again when it shows)
    // and moves to the theme's place next to the owner.
    void Reposition();
    // Skins the switch from the current setting, with its tip.
    void UpdateSkin();

    std::uint32_t Category() const { return m_nCategory; }
    const std::vector<std::int32_t>& Shown() const { return m_Shown; }
    const std::vector<std::int32_t>& Recent() const { return m_Recent.List(); }
    const ThemePhraseTable& Table() const { return m_Table; }
    std::int32_t Hover() const { return m_nHover; }
    std::int32_t FirstLine() const { return m_nFirst; }
    std::int32_t RowsShown() const { return m_nRowsFit; }
    std::int32_t RowHeight() const { return m_nRowHeight; }
    std::string PhraseText(std::int32_t phrase) const;
    CSkinScrollBar& ScrollBar() { return m_ScrollBar; }
    HDC BackDC() const { return m_Back.Dc(); }

protected:
    afx_msg LRESULT OnCreateMessage(WPARAM wParam, LPARAM lParam);
    // A category button shows its phrases; the switch turns the theme's
    // sound on or off (a double click, which the owner-drawn buttons
    // report, counts too).
    afx_msg void OnCategoryButton(UINT id);
    afx_msg void OnSwitchButton(UINT id);
    afx_msg LRESULT OnSetFirstLine(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint point);
    afx_msg void OnLButtonDown(UINT, CPoint point) { OnClick(point, true); }
    afx_msg void OnRButtonDown(UINT, CPoint point) { OnClick(point, false); }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    int OnCreate();
    void LoadPhrases();
    void Choose(std::uint32_t category, bool again);
    std::int32_t EntryAt(POINT pt) const;
    void OnClick(POINT pt, bool left);
    void Paint();
    void Repaint();
    RECT Inner() const;

    ThemeSoundHost m_Host;
    HandEndPaint::BackBuffer m_Back;
    std::array<CSkinButton, 7> m_CategoryButtons;
    CSkinButton m_Switch;
    CSkinScrollBar m_ScrollBar;
    ThemePhraseTable m_Table;
    std::map<std::int32_t, std::string> m_Texts;
    RecentPhrases m_Recent;
    std::vector<std::int32_t> m_Shown;
    std::uint32_t m_nCategory = 0;  // 0: none chosen yet
    std::int32_t m_nHover = -1;
    std::int32_t m_nFirst = 0;
    std::int32_t m_nRowHeight = 20;
    std::int32_t m_nRowsFit = 0;
    // The list may be refilled while a paint is pending.
    mutable std::mutex m_Lock;
};
