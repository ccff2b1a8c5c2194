// The collection templates: CArray, CList and CMap.
#pragma once
#include "afx.h"
#include "kelmfc/CArray.h"
#include "kelmfc/CList.h"
#include "kelmfc/CMap.h"
