// The framework's exceptions: thrown as pointers (throw new ...), caught as
// pointers and released with Delete().
#pragma once
#include "Object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    explicit CException(BOOL bAutoDelete = TRUE) : m_bAutoDelete(bAutoDelete) {}
    // Frees a heap exception; a static one stays.
    void Delete()
    {
        if (m_bAutoDelete) delete this;
    }

protected:
    BOOL m_bAutoDelete;
};

class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowNotSupportedException();

// The framework's exception macros, for code written in that style.
#define TRY try
#define CATCH(class_name, e) catch (class_name * e)
#define AND_CATCH(class_name, e) catch (class_name * e)
#define END_CATCH
#define CATCH_ALL(e) catch (CException * e)
#define AND_CATCH_ALL(e) catch (CException * e)
#define END_CATCH_ALL
#define THROW(e) throw e
#define THROW_LAST() throw
