/*
 * Supplies run-time type checks, creation of objects from a class record, and debug output. Type
 * checks follow the chain of base-class records and compare their addresses.
 */
#include <afx.h>

#include <cstdarg>
#include <cstdio>

const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return RUNTIME_CLASS(CObject); }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Starts with the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass) return TRUE;
    return FALSE;
}

namespace kelmfc {

void AssertFailed(const char* expr, const char* file, int line)
{
    // Logs and returns, so execution goes on past the failed assertion.
    Trace("assertion failed: %s (%s:%d)", expr, file, line);
}

void Trace(const char* format, ...)
{
    char line[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the closing zero.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    ::OutputDebugStringA(line);
    ::OutputDebugStringA("\n");
}

}  // namespace kelmfc
