// The settings dialog: animation and sound (its checks say "off") and the
// folders for snapshots and recordings, each with a folder picker.
#pragma once

#include <afxwin.h>

#include "ui/win32/CoolButton.h"
#include "ui/win32/QVDlg.h"
#include "windows/ConfigChoices.h"

constexpr UINT kDlgConfigTemplate = 132;
constexpr int kConfigAnimationOff = 1027;
constexpr int kConfigSoundOff = 1028;
constexpr int kConfigSnapshotPath = 1029;
constexpr int kConfigRecordPath = 1030;
constexpr int kConfigBrowseSnapshot = 1024;
constexpr int kConfigBrowseRecord = 1025;

class CDlgConfig : public CQVDlg
{
public:
    // Works on the caller's choices; they hold what was chosen after IDOK.
    explicit CDlgConfig(ConfigChoices& choices, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void OnOK() override;
    afx_msg void OnBrowseSnapshot();
    afx_msg void OnBrowseRecord();
    DECLARE_MESSAGE_MAP()

private:
    void Browse(int pathId, const char* title);

    ConfigChoices& m_Choices;
    CCoolButton m_BtnOk;
    CCoolButton m_BtnCancel;
    CCoolButton m_BtnBrowseSnapshot;
    CCoolButton m_BtnBrowseRecord;
};

// Asks for a folder (folders only), starting at `start`; empty when the
// player cancels.
std::string PickFolder(HWND owner, const char* title, const std::string& start);
