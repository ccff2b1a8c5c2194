// The platform socket the game socket derives from: the socket with the
// platform's connection policy when it is built, else the base socket.
#pragma once

#if __has_include("CQVSocket.h")
#include "platform/relay/win32/QVSocket.h"
using CGameSocketBase = CQVSocket;
#else
#include "platform/net/win32/QVBaseSocket.h"
using CGameSocketBase = CQVBaseSocket;
#endif
