// The fuzz build runs the compiler through tools/gbk-cc, which turns narrow
// literals into GBK bytes as g++ does with -fexec-charset=GBK. Should that
// ever stop working, this file no longer compiles, and with it no target.
static_assert(sizeof("中") == 3, "narrow literals must be GBK in this build (tools/gbk-cc)");
static_assert("断线"[0] == '\xB6' && "断线"[1] == '\xCF' && "断线"[2] == '\xCF' && "断线"[3] == '\xDF',
              "narrow literals carry the GBK bytes");
static_assert('\x41' == 'A', "escapes stay as written");
static_assert(sizeof(L"中") == 2 * sizeof(wchar_t), "wide literals stay wide");
static_assert(sizeof(u8"中") == 4, "UTF-8 literals stay UTF-8");
