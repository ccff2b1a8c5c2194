/*
 * Edits the caller's settings in a modal dialog. OnInitDialog copies m_Choices into the controls,
 * the browse buttons change only the path fields, and OnOK alone copies the controls back.
 * Cancelling therefore leaves the choices as they were. m_Choices is a reference, so the caller's
 * object must outlive the dialog.
 */
#include "windows/win32/DlgConfig.h"
#include "ui/win32/DefaultButton.h"

#include <shlobj.h>

namespace {

constexpr char kSnapshotTitle[] = "请选择截图保存目录:";
constexpr char kRecordTitle[] = "请选择录像文件保存目录:";

// The start folder can be selected only once the picker's window exists, which BFFM_INITIALIZED
// reports. TRUE in the message says that the start value is a path string and not an item list.
int CALLBACK SelectStart(HWND picker, UINT message, LPARAM, LPARAM start)
{
    if (message == BFFM_INITIALIZED && start != 0)
        ::SendMessageA(picker, BFFM_SETSELECTIONA, TRUE, start);
    return 0;
}

} // namespace

std::string PickFolder(HWND owner, const char* title, const std::string& start)
{
    BROWSEINFOA info{};
    info.hwndOwner = owner;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS;
    info.lpfn = SelectStart;
    // The pointer stays valid because the folder call is modal and returns before the caller's
    // string can go away.
    info.lParam = reinterpret_cast<LPARAM>(start.c_str());
    LPITEMIDLIST picked = ::SHBrowseForFolderA(&info);
    if (picked == nullptr)
        return std::string();
    char path[MAX_PATH] = {};
    // The item list belongs to the caller, so it is freed whether or not it converts to a path. A
    // failed conversion gives the same empty string as a cancel.
    const BOOL ok = ::SHGetPathFromIDListA(picked, path);
    ::CoTaskMemFree(picked);
    return ok ? std::string(path) : std::string();
}

BEGIN_MESSAGE_MAP(CDlgConfig, CQVDlg)
    ON_BN_CLICKED(kConfigBrowseSnapshot, OnBrowseSnapshot)
    ON_BN_CLICKED(kConfigBrowseRecord, OnBrowseRecord)
END_MESSAGE_MAP()

CDlgConfig::CDlgConfig(ConfigChoices& choices, CWnd* pParent)
    : CQVDlg(kDlgConfigTemplate, pParent), m_Choices(choices)
{
    SetSkinName("Config");
}

BOOL CDlgConfig::OnInitDialog()
{
    CQVDlg::OnInitDialog();
    LayInsideFrame();
    m_BtnOk.LoadSkin(this, IDOK, GetSection(), "IDOK", 0, 0, TRUE, Skin());
    m_BtnCancel.LoadSkin(this, IDCANCEL, GetSection(), "IDCANCEL", 0, 0, TRUE, Skin());
    m_BtnBrowseSnapshot.LoadSkin(this, kConfigBrowseSnapshot, GetSection(), "IDBROWSE", 0, 0, TRUE, Skin());
    m_BtnBrowseRecord.LoadSkin(this, kConfigBrowseRecord, GetSection(), "IDBROWSE", 0, 0, TRUE, Skin());
    CheckDlgButton(kConfigAnimationOff, m_Choices.bAnimationOff ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kConfigSoundOff, m_Choices.bSoundOff ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(kConfigSnapshotPath, m_Choices.szSnapshotPath.c_str());
    SetDlgItemText(kConfigRecordPath, m_Choices.szRecordPath.c_str());
    // Enter takes the choices: OK is the default button and has the focus.
    kel::FocusDefaultButton(*this, IDOK);
    CenterWindow(GetParent());
    return FALSE;
}

void CDlgConfig::Browse(int pathId, const char* title)
{
    CString current;
    GetDlgItemText(pathId, current);
    const std::string picked = PickFolder(GetSafeHwnd(), title, static_cast<const char*>(current));
    // An empty result keeps the path already in the field.
    if (!picked.empty())
        SetDlgItemText(pathId, picked.c_str());
}

void CDlgConfig::OnBrowseSnapshot()
{
    Browse(kConfigSnapshotPath, kSnapshotTitle);
}

void CDlgConfig::OnBrowseRecord()
{
    Browse(kConfigRecordPath, kRecordTitle);
}

void CDlgConfig::OnOK()
{
    // The checks say "off", so a checked box stores true in the matching off flag.
    m_Choices.bAnimationOff = IsDlgButtonChecked(kConfigAnimationOff) == BST_CHECKED;
    m_Choices.bSoundOff = IsDlgButtonChecked(kConfigSoundOff) == BST_CHECKED;
    CString text;
    GetDlgItemText(kConfigSnapshotPath, text);
    m_Choices.szSnapshotPath = static_cast<const char*>(text);
    GetDlgItemText(kConfigRecordPath, text);
    m_Choices.szRecordPath = static_cast<const char*>(text);
    EndDialog(IDOK);
}
