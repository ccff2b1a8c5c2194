#pragma once
// The sound object made by "QVSound.dll" CreateSoundObject: a C++ object
// whose table of virtual operations the program calls by slot. Slot 1 is
// its release; the other slots are used by the game client.

#include <windows.h>

class IQVSoundObject {
public:
    virtual BOOL PreTranslateMessage(MSG* msg) = 0;                // slot 0
    virtual void Release() = 0;                                    // slot 1
    virtual int Notify(int code, INT_PTR value, void* data) = 0;   // slot 2
    virtual int MoveTo(int flag, POINT pt, int reserved) = 0;      // slot 3
    virtual int ShowChooser(int mode) = 0;                         // slot 4
    virtual int Reserved5() = 0;                                   // slot 5
    virtual int Reserved6() = 0;                                   // slot 6
    virtual int OnMessageBlock(const void* block) = 0;             // slot 7

protected:
    ~IQVSoundObject() = default;
};
