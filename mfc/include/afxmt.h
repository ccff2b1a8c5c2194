// Synchronisation objects.
#pragma once
#include "afx.h"
#include "kelmfc/SyncObject.h"
