// The build's resource module with the templates of the message box (300)
// and the please-wait window (301), and the skin keys both read. The
// message box's yes/no labels carry blanks to be trimmed. A test may add
// sections of its own.
#pragma once

#include <fstream>
#include <string>

#include "odctrls/win32/ODInit.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/win32/ProgramPaths.h"

class DialogSkin
{
public:
    explicit DialogSkin(const std::string& extra = "") : m_Dir("oddialogskin")
    {
        const std::string ini = kel::test::HostPathOnWine(m_Dir.File("Kelmora_skn.ini"));
        std::ofstream(ini, std::ios::binary)
            << "[Resource]\r\nResFile=" << kel::test::ProgramFolder() << "\\ODCtrlRes.dll\r\n[ODMsgDlg]\r\n"
            << "ImageID=1001\r\nTextID=1002\r\nDialogID=300\r\nBtn1ID=1\r\nBtn2ID=2\r\nBtn3ID=6\r\nBtn4ID=7\r\n"
            << "MB_ICONWARNING=0,111,0,4,1,1,0\r\nMB_YESNO=Yes ,  No \r\n"
            << "[ODWaitDlg]\r\nImageID=1011\r\nTextID=1012\r\nProgressID=1013\r\nDialogID=301\r\nBtnID=2\r\n"
            << "Image=0,112,-1,8,1,8,100\r\nMode=2\r\n" << extra;
        m_bOk = ODInit(ini.c_str(), 1) == 1;
    }
    ~DialogSkin()
    {
        if (m_bOk) ODExit();
    }
    DialogSkin(const DialogSkin&) = delete;
    DialogSkin& operator=(const DialogSkin&) = delete;
    bool Ok() const { return m_bOk; }

private:
    kel::test::ScratchFolder m_Dir;
    bool m_bOk = false;
};
