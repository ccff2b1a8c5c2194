// The collection templates: CArray, CList and CMap.
#pragma once
#include "afx.h"
#include "kelmfc/Array.h"
#include "kelmfc/List.h"
#include "kelmfc/Map.h"
