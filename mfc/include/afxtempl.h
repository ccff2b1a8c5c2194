// The collection templates: CArray and CMap.
#pragma once
#include "afx.h"
#include "kelmfc/Array.h"
#include "kelmfc/Map.h"
