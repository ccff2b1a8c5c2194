// The addresses of a platform service, ordered by the measured speed of
// their networks, and the registration request tried against the first
// three of them. Blocks the calling thread for the connects and waits (the
// socket layer pumps messages meanwhile).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/relay/QVServerOrder.h"

// Section "RegisterIP" of "<folder>\LangRsc.ini"; the host key alone when
// the host has no entry.
void QVGetRegisterIps(std::vector<std::string>& out, const char* host, const char* sharedFolder);
// Those addresses, fastest first after "<folder>\netspeed1.dat"; addresses
// without a '.' are dropped.
void SortIpsByNetSpeed(std::vector<std::string>& out, const char* host, const char* sharedFolder);
// One attempt: 0 success (out filled), 1 no connection, 2 no reply, 3 a
// reply that is no success.
int QVTryRegisterServer(const char* address, std::uint32_t port, const char* userName, const char* text,
                        QVRegisterResult* out);
// Orders the addresses and tries the first three: 1 on success, else 0.
int BuildServerIpList(QVRegisterResult* out, const char* host, std::uint32_t port, const char* userName,
                      const char* text, const char* sharedFolder);
