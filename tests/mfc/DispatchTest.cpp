// COleDispatchDriver::InvokeHelper against a small IDispatch that records
// what it was given.
#include <gtest/gtest.h>

#include <afxdisp.h>

#include <string>
#include <vector>

namespace {

// Tests the dispatch driver against a hand-written IDispatch that stores the id, flags and
// arguments of the last call and picks its answer by id: 13 raises an exception, 14 reports a
// missing member, 41 returns text, and other ids return the integer 7. The driver tests call
// through COleDispatchDriver and then compare both the converted result and the recorded fields.
// The clipboard test works without that object: it places text through the Win32 API and reads it
// back through COleDataObject.
class RecordingDispatch : public IDispatch {
public:
    DISPID lastId = 0;
    WORD lastFlags = 0;
    std::vector<VARTYPE> argTypes;  // in the caller's order
    std::wstring firstText;
    long firstLong = 0;
    UINT namedArgs = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDispatch) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_Refs; }
    // Reaching zero deletes nothing, because the tests keep the object on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return --m_Refs; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override
    {
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT*) override
    {
        lastId = id;
        lastFlags = flags;
        namedArgs = params->cNamedArgs;
        argTypes.clear();
        // rgvarg holds the arguments last to first, so walking it backwards restores the caller's
        // order. Testing i-- > 0 lets the unsigned index stop after 0 and skips the loop when
        // there are no arguments.
        for (UINT i = params->cArgs; i-- > 0;) argTypes.push_back(params->rgvarg[i].vt);
        if (params->cArgs > 0) {
            // The caller's first argument is the last element: with 3 arguments it is rgvarg[2].
            const VARIANT& first = params->rgvarg[params->cArgs - 1];
            // Only a matching type updates its field, so a value from an earlier call stays when
            // the new first argument has another type.
            if (first.vt == VT_BSTR) firstText = first.bstrVal;
            if (first.vt == VT_I4) firstLong = first.lVal;
        }
        if (id == 13) {  // raises an exception
            excep->wCode = 1001;
            // Ownership of this string passes to the caller of Invoke, which has to free it.
            excep->bstrDescription = ::SysAllocString(L"\x5931\x8D25");  // 失败
            return DISP_E_EXCEPTION;
        }
        if (id == 14) return DISP_E_MEMBERNOTFOUND;
        // result is null when the caller wants no value back.
        if (result != nullptr) {
            if (id == 41) {
                result->vt = VT_BSTR;
                result->bstrVal = ::SysAllocString(L"\x4F60\x597D");  // 你好
            } else {
                result->vt = VT_I4;
                result->lVal = 7;
            }
        }
        return S_OK;
    }

private:
    ULONG m_Refs = 1;
};

TEST(DispatchDriver, PassesParametersInOrderAndConvertsNarrowText)
{
    RecordingDispatch target;
    // FALSE turns off the automatic release, so the driver does not give up a reference to the
    // stack object when it ends.
    COleDispatchDriver driver(&target, FALSE);
    long result = 0;
    // The VTS_ macros are string literals that join into one type byte per parameter. The variadic
    // arguments must match them in order and size, which is why 12 is passed as a long for VT_I4.
    driver.InvokeHelper(50, DISPATCH_METHOD, VT_I4, &result, reinterpret_cast<const BYTE*>(VTS_BSTR VTS_I4 VTS_BOOL),
                        "中文", 12L, TRUE);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(target.lastId, 50);
    EXPECT_EQ(target.argTypes, (std::vector<VARTYPE>{VT_BSTR, VT_I4, VT_BOOL}));
    // The narrow text reaches the target as a UTF-16 BSTR holding the same two characters.
    EXPECT_EQ(target.firstText, L"\x4E2D\x6587");

    CString text;
    driver.InvokeHelper(41, DISPATCH_METHOD, VT_BSTR, &text, reinterpret_cast<const BYTE*>(VTS_NONE));
    EXPECT_STREQ(text, "你好");
    EXPECT_TRUE(target.argTypes.empty());
}

TEST(DispatchDriver, PropertiesUseTheNamedPutArgument)
{
    RecordingDispatch target;
    COleDispatchDriver driver(&target, FALSE);
    driver.SetProperty(18, VT_I4, 200L);
    EXPECT_EQ(target.lastFlags, DISPATCH_PROPERTYPUT);
    // A property put passes the new value as a named argument, unlike the arguments of a method
    // call.
    EXPECT_EQ(target.namedArgs, 1u);
    EXPECT_EQ(target.firstLong, 200);
    driver.SetProperty(19, VT_BSTR, "名字");
    EXPECT_EQ(target.firstText, L"\x540D\x5B57");
    long value = 0;
    driver.GetProperty(18, VT_I4, &value);
    EXPECT_EQ(target.lastFlags, DISPATCH_PROPERTYGET);
    EXPECT_EQ(value, 7);
}

TEST(DispatchDriver, FailuresThrowFrameworkExceptions)
{
    RecordingDispatch target;
    COleDispatchDriver driver(&target, FALSE);
    try {
        driver.InvokeHelper(13, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
        FAIL() << "no exception";
    } catch (COleDispatchException* e) {
        EXPECT_EQ(e->m_wCode, 1001);
        EXPECT_STREQ(e->m_strDescription, "失败");
        // Framework exceptions are thrown by pointer, so whoever catches one has to delete it.
        e->Delete();
    }
    try {
        driver.InvokeHelper(14, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
        FAIL() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_Sc, DISP_E_MEMBERNOTFOUND);
        e->Delete();
    }
    // No dispatch object is attached here, and the call must throw instead of going through a null
    // pointer.
    COleDispatchDriver empty;
    EXPECT_THROW(empty.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE)),
                 COleException*);
}

}  // namespace

namespace {

TEST(OleDataObject, ReadsTextFromTheClipboard)
{
    ::OleInitialize(nullptr);
    const char text[] = "碰";
    // Clipboard data must be in movable memory. sizeof text includes the terminating zero, which
    // CF_TEXT needs to mark its end.
    HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof text);
    ASSERT_NE(h, nullptr);
    ::CopyMemory(::GlobalLock(h), text, sizeof text);
    ::GlobalUnlock(h);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // After success the system owns h, so the test does not free it.
    ASSERT_NE(::SetClipboardData(CF_TEXT, h), nullptr);
    ::CloseClipboard();

    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(CF_TEXT));
    // This block belongs to the caller, so it is unlocked and freed below.
    HGLOBAL copy = data.GetGlobalData(CF_TEXT);
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(static_cast<const char*>(::GlobalLock(copy)), text);
    ::GlobalUnlock(copy);
    ::GlobalFree(copy);
    // Only CF_TEXT was placed after the clipboard was emptied, so another format gives null.
    EXPECT_EQ(data.GetGlobalData(CF_BITMAP), nullptr);
}

}  // namespace
