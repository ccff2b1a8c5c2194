// Our own stand-in of the platform's sound library: CreateSoundObject makes
// an object with the program's table of sound operations. It opens no audio
// device, so it works on machines (and test runners) without sound.

#include <windows.h>

#include <new>
#include <string>
#include <type_traits>

#include "graphics/win32/CodecExports.h"
#include "graphics/win32/QVSoundObject.h"

namespace {

class SoundObject final : public IQVSoundObject {
public:
    SoundObject(const char* name, int flags, HWND wnd) : m_Name(name ? name : ""), m_Flags(flags), m_Wnd(wnd) {}
    BOOL PreTranslateMessage(MSG*) override { return FALSE; }
    void Release() override { delete this; }
    int Notify(int, INT_PTR, void*) override { return 0; }
    int MoveTo(int, POINT, int) override { return 0; }
    int ShowChooser(int) override { return 0; }
    int Reserved5() override { return 0; }
    int Reserved6() override { return 0; }
    int OnMessageBlock(const void*) override { return 0; }

private:
    ~SoundObject() = default;
    std::string m_Name;
    int m_Flags;
    HWND m_Wnd;
};

} // namespace

extern "C" void* __cdecl CreateSoundObject(const char* name, int flags, HWND wnd)
{
    IQVSoundObject* obj = new (std::nothrow) SoundObject(name, flags, wnd);
    return obj;
}

static_assert(std::is_same_v<decltype(&CreateSoundObject), PFN_CreateSoundObject>);
