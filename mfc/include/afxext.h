#pragma once
// Extension classes; everything the program uses is in afxwin.h for now.
#include "afxwin.h"
