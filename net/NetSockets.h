// The socket layer as the engine shutdown uses it.
#pragma once

#include <cstdint>

// Sends all bytes to the slot (destination null for TCP); the bytes sent, 0
// for a length of 0 or less, -1 on an error.
int SocketSend(std::int32_t slot, const void* data, int length, const void* destination);
// Marks the slot free, closing a TCP socket.
void CloseSocketSlot(std::int32_t slot);
// Drops one reference of the socket layer; the last one closes every slot.
void NetStop();
