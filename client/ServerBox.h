// The body of server message 0x234: a prompt string id, a box type, a help
// id and a zero-terminated text (used when the prompt id is 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct ServerBoxRequest
{
    std::uint32_t promptId = 0;
    std::uint32_t type = 0;
    std::uint32_t helpId = 0;
    std::string text;
};

// false when the body is shorter than its three words; a text without its
// terminator ends at the body's end.
bool ParseServerBox(const std::uint8_t* body, std::size_t length, ServerBoxRequest& out);
