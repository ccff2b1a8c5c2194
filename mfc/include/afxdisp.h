// OLE automation classes: dispatch driver, variants, dates, OLE exceptions.
#pragma once
#include "afxwin.h"
#include "kelmfc/COleDateTime.h"
#include "kelmfc/COleDispatchDriver.h"
#include "kelmfc/COleException.h"
#include "kelmfc/COleVariant.h"
#include "kelmfc/COleControlSite.h"
#include "kelmfc/COleDataObject.h"
