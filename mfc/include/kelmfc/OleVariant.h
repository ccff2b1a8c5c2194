// COleVariant: a VARIANT that clears itself. Narrow strings become BSTRs.
#pragma once
#include "String.h"

// Adds constructors, copying and clean-up to a plain VARIANT, without data members of its own, so
// it can be passed wherever a VARIANT pointer is expected. Constructors call VariantInit before
// anything else, because VariantCopy and VariantClear read vt to decide what to free.
class COleVariant : public tagVARIANT {
public:
    COleVariant() { ::VariantInit(this); }
    COleVariant(const VARIANT& varSrc)
    {
        ::VariantInit(this);
        ::VariantCopy(this, const_cast<VARIANT*>(&varSrc));
    }
    COleVariant(const COleVariant& varSrc) : COleVariant(static_cast<const VARIANT&>(varSrc)) {}
    COleVariant(LPCSTR lpszSrc)
    {
        ::VariantInit(this);
        vt = VT_BSTR;
        // The variant owns this BSTR, and VariantClear frees it.
        bstrVal = CString(lpszSrc).AllocSysString();
    }
    COleVariant(const CString& strSrc) : COleVariant(static_cast<LPCSTR>(strSrc)) {}
    COleVariant(long lSrc, VARTYPE vtSrc = VT_I4)
    {
        ::VariantInit(this);
        // Types other than VT_BOOL are stored as VT_I4. With VT_BOOL, 5 becomes VARIANT_TRUE,
        // which is -1 and not 1.
        vt = vtSrc == VT_BOOL ? VT_BOOL : VT_I4;
        if (vt == VT_BOOL)
            boolVal = lSrc != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        else
            lVal = lSrc;
    }
    COleVariant(short nSrc)
    {
        ::VariantInit(this);
        vt = VT_I2;
        iVal = nSrc;
    }
    COleVariant(double dblSrc)
    {
        ::VariantInit(this);
        vt = VT_R8;
        dblVal = dblSrc;
    }
    ~COleVariant() { ::VariantClear(this); }

    COleVariant& operator=(const COleVariant& varSrc)
    {
        if (this != &varSrc) ::VariantCopy(this, const_cast<COleVariant*>(&varSrc));
        return *this;
    }
    // Leaves the variant as VT_EMPTY, ready for reuse.
    void Clear() { ::VariantClear(this); }
    operator LPVARIANT() { return this; }
    operator const VARIANT*() const { return this; }
};
