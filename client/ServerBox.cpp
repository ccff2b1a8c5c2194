#include "client/ServerBox.h"

#include "platform/net/QVWire.h"

bool ParseServerBox(const std::uint8_t* body, std::size_t length, ServerBoxRequest& out)
{
    const QVBodyView view(body, body ? length : 0);
    if (!view.U32At(0, out.promptId) || !view.U32At(4, out.type) || !view.U32At(8, out.helpId))
        return false;
    out.text = view.TextAt(12, 4096);
    return true;
}
