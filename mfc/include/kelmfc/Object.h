// CObject and the run-time class information behind DECLARE_DYNAMIC,
// DECLARE_DYNCREATE, RUNTIME_CLASS and IsKindOf.
#pragma once
#include "AfxCore.h"

// Gives classes a type record that can be examined at run time. The macros add one static
// CRuntimeClass to a class, linked to its base's record, and a GetRuntimeClass override that
// returns it for the object's actual type. A DECLARE macro goes in the class body and the matching
// IMPLEMENT macro in just one source file, because it defines the static members.
class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();  // null unless dynamically creatable
    const CRuntimeClass* m_pBaseClass;

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
};

// RUNTIME_CLASS(CMenu) becomes &CMenu::classCMenu. The cast only fits the non-const pointer type;
// the record itself is const and must not be written.
#define RUNTIME_CLASS(class_name) (const_cast<CRuntimeClass*>(&class_name::class##class_name))

#define DECLARE_DYNAMIC(class_name)                 \
public:                                             \
    static const CRuntimeClass class##class_name;   \
    CRuntimeClass* GetRuntimeClass() const override;

// Leaves the access level public, so members declared after it need their own specifier.
#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

// The base must have a record of its own, named after it, or this does not compile. The
// initialisers are constants and addresses, so the base link does not depend on the order in which
// source files initialise.
#define KELMFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, pfnNew)                    \
    const CRuntimeClass class_name::class##class_name = {                                     \
        #class_name, sizeof(class_name), 0xFFFF, pfnNew, RUNTIME_CLASS(base_class_name)};     \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    KELMFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, nullptr)

// CreateObject calls plain new, so the class needs a default constructor and cannot be abstract;
// the caller owns the object.
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                   \
    CObject* class_name::CreateObject() { return new class_name; } \
    KELMFC_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, &class_name::CreateObject)
