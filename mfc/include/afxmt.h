// Synchronisation objects.
#pragma once
#include "afx.h"
#include "kelmfc/CSyncObject.h"
