/*
 * Hands each thread its own scratch area, built at first use.
 */
#include "rules/wincheck/WinScratch.h"

CWinScratch& CWinScratch::ForThisThread()
{
    static thread_local CWinScratch scratch;
    return scratch;
}
