// The program's own sites for hosted ActiveX controls: the application hands
// a CCustomOccManager to AfxEnableControlContainer, and every control the
// program hosts (the web pages of the shop, help, advert and tips) gets a
// CCustomControlSite.
#pragma once

#include <afxdisp.h>

class CCustomControlSite : public COleControlSite
{
public:
    // The document-host interfaces a hosted browser asks its container for
    // (QueryExtraInterface) come with the hosted pages; until then the site
    // offers the standard container interfaces only.
    explicit CCustomControlSite(COleControlContainer* pCtrlCont) : COleControlSite(pCtrlCont) {}
};

class CCustomOccManager : public COccManager
{
public:
    COleControlSite* CreateSite(COleControlContainer* pCtrlCont) override;
};
