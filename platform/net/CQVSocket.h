// The socket class the game derives from. Its connection policy (relay,
// speed test) builds on the platform socket.
#pragma once

#include "CQVBaseSocket.h"

class CQVSocket : public CQVBaseSocket {
public:
    CQVSocket() = default;
};
