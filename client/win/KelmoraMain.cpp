// The program's application object; the framework's WinMain runs it.
#include "KelmoraApp.h"

CKelmoraApp theApp;
