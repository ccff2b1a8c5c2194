// What the browser stand-in offers tests beyond the browser's own dispatch
// ids (Navigate 0x68, Document 0xCB, LocationURL 0xD3): the record of what
// the host did, and the calls a page makes into its host.
#pragma once

#include <windows.h>

namespace kel::browser_standin {

enum DispId : DISPID {
    kNavigations = 0x4B01,      // get BSTR: every URL navigated to, one a line
    kScriptCalls = 0x4B02,      // get BSTR: "name(arg,arg)" per script call, one a line
    kCallExternal = 0x4B03,     // method (BSTR name, up to 5 VARIANT args) -> VARIANT: window.external.name(...)
    kReadExternal = 0x4B04,     // method (BSTR name) -> VARIANT: window.external.name read as a property
    kAlert = 0x4B05,            // method (BSTR text, long type) -> long: the answer of the host's message box
    kKey = 0x4B06,              // method (long message, long wParam) -> long: the host's TranslateAccelerator
    kHostFlags = 0x4B07,        // get long: the flags of the host's GetHostInfo
};

} // namespace kel::browser_standin
