/*
 * Gives MFC a CCustomControlSite for each hosted control, or null when memory runs out.
 */
#include "CustomControlSite.h"

#include <new>

COleControlSite* CCustomOccManager::CreateSite(COleControlContainer* pCtrlCont)
{
    return new (std::nothrow) CCustomControlSite(pCtrlCont);
}
