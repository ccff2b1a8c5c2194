// The application object of the game client.
#pragma once
#include <afxwin.h>

class CKelmoraApp : public CWinApp {
public:
    CKelmoraApp();

    BOOL InitInstance() override;
    int ExitInstance() override;

    // The size of the frame window and of the table's drawing surface.
    void GetFrameSize(int& nWidth, int& nHeight) const;

    DECLARE_MESSAGE_MAP()
};

extern CKelmoraApp theApp;
