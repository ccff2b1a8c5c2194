#include "ui/win32/CustomControlSite.h"

#include <new>

COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    return new (std::nothrow) CCustomControlSite(pCtrlCont);
}
