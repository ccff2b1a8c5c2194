// What the program's notice boxes need of the application and the frame:
// the host of the socket's message-box hooks and that of the prompt dialog.
#pragma once

#include "windows/SocketNoticeHooks.h"
#include "windows/win32/DlgPrompt.h"

class CKelmoraApp;

kel::SocketNoticeHost MakeSocketNoticeHost(CKelmoraApp& app);
PromptDlgHost MakePromptDlgHost(CKelmoraApp& app);
