// The socket layer while no socket can be opened: every slot is free.
#include "net/NetSockets.h"

int SocketSend(std::int32_t, const void*, int length, const void*) { return length <= 0 ? 0 : -1; }

void CloseSocketSlot(std::int32_t) {}

void NetStop() {}
