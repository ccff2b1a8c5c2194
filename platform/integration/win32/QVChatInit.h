// Starting the platform's chat control with the table's user columns. The
// control's host (a window of the skinned-widget layer) implements the calls.
#pragma once

#include <cstdint>

class IQVChatControl
{
public:
    virtual ~IQVChatControl() = default;
    virtual void Invoke57(bool value) = 0;
    virtual void SetProperty18(const char* address) = 0;
    virtual void SetProperty19(std::int16_t port) = 0;
    virtual bool Invoke35() = 0;
    virtual bool Invoke49(const void* block, std::int32_t size) = 0;
    virtual bool Invoke47(const void* block, std::int32_t size, const char* text, const char* second,
                          const char* third, std::int32_t number, std::int32_t last) = 0;
};

// The mode number passed to the control: 2 until the login sets another.
void QVSetChatMode(std::int32_t mode);
std::int32_t QVGetChatMode();

// Sends the column titles, then the values of the start parameters. The two
// ids name the titles of the optional number columns (0: left out); text,
// when not null, fills the optional text column.
void QVChatCtrlInit(IQVChatControl* chat, unsigned firstId, unsigned secondId, const char* text);
