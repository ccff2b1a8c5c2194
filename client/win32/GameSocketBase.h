// The platform socket the game socket derives from: the socket with the
// platform's connection policy (direct, proxy or relay).
#pragma once

#include "platform/relay/win32/QVSocket.h"

using CGameSocketBase = CQVSocket;
