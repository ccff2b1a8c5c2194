// The program's application object; the framework's WinMain runs it.
#include "client/win32/KelmoraApp.h"

CKelmoraApp theApp;
