/*
 * Decodes a server message body, giving up at the first word the body is too short to hold.
 */
#include "client/ServerBox.h"

#include "base/QVBodyReader.h"

bool ParseServerBox(const std::uint8_t* body, std::size_t length, ServerBoxRequest& out)
{
    const kel::QVBodyReader view(body, length);
    if (!view.U32At(0, out.promptId) || !view.U32At(4, out.type) || !view.U32At(8, out.helpId))
        return false;
    out.text = view.TextAt(12, 4096);
    return true;
}
