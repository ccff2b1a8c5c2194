// The window class of a library control: the arrow cursor, the button-face
// brush, DefWindowProc (the control's object handles its messages), no
// icon or menu. Registered once per module; an existing class counts as
// registered, and a failed registration throws the resource exception.
#pragma once

#include <afxwin.h>

void ODRegisterControlClass(const char* className, UINT classStyle);
