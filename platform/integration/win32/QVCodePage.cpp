/*
 * Keeps one process-wide record of the code page, the converter DLL and its three entry points.
 * Loading fills it, freeing empties all but the code page, and conversion uses what is bound at
 * that moment. Before loading and after freeing, conversion is therefore a plain copy.
 */
#include <afxwin.h>

#include "platform/integration/win32/QVCodePage.h"


#include <cstdlib>
#include <cstring>

#include "base/win32/KernelHandles.h"

namespace {

struct CodePageRecord
{
    std::uint32_t codePage = 936;
    kel::ModuleHandle module;
    QVTranCodePageFn tranCodePage = nullptr;
    QVTranDatCodePageFn tranDatCodePage = nullptr;
    QVTranStrCodePageFn tranStrCodePage = nullptr;
};

CodePageRecord& Record()
{
    static CodePageRecord record;
    return record;
}

template <typename Fn>
Fn Bind(HMODULE module, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

} // namespace

int QVLoadCodePage()
{
    CodePageRecord& record = Record();
    char text[32] = {};
    // A missing string sets 0, not the initial 936; text that does not start with a number also
    // gives 0 through atoi.
    if (LoadStringA(AfxGetResourceHandle(), 29936, text, sizeof text) > 0)
        record.codePage = static_cast<std::uint32_t>(std::atoi(text));
    else
        record.codePage = 0;
    // A repeated call keeps the loaded DLL and only binds again.
    if (!record.module)
        record.module.Reset(LoadLibraryA("codecvt.dll"));
    if (!record.module)
        return 0;
    record.tranCodePage = Bind<QVTranCodePageFn>(record.module.Get(), "TranCodePage");
    record.tranDatCodePage = Bind<QVTranDatCodePageFn>(record.module.Get(), "TranDatCodePage");
    record.tranStrCodePage = Bind<QVTranStrCodePageFn>(record.module.Get(), "TranStrCodePage");
    return record.tranCodePage && record.tranDatCodePage && record.tranStrCodePage ? 1 : 0;
}

void QVFreeCodePage()
{
    CodePageRecord& record = Record();
    // The pointers are cleared before the module is released, since they lead into its code.
    record.tranCodePage = nullptr;
    record.tranDatCodePage = nullptr;
    record.tranStrCodePage = nullptr;
    record.module.Reset();
}

std::uint32_t QVGetCodePage()
{
    return Record().codePage;
}

int QVConvertString(char* destination, const char* source, int a, int b, int c)
{
    if (destination == nullptr || source == nullptr)
        return 0;
    CodePageRecord& record = Record();
    if (record.tranStrCodePage != nullptr) {
        record.tranStrCodePage(source, destination, b, a, c);
        return 1;
    }
    // memmove permits overlapping buffers, so source and destination may be the same; the extra
    // byte is the terminator.
    std::memmove(destination, source, std::strlen(source) + 1);
    return 0;
}
