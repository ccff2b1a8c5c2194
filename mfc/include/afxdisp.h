// OLE automation classes: dispatch driver, variants, dates, OLE exceptions.
#pragma once
#include "afxwin.h"
#include "kelmfc/OleDateTime.h"
#include "kelmfc/OleDispatchDriver.h"
#include "kelmfc/OleException.h"
#include "kelmfc/OleVariant.h"
#include "kelmfc/OleControlSite.h"
#include "kelmfc/OleDataObject.h"
