// The system's socket headers (BSD sockets or Winsock) for the socket layer's
// own files, the few names in which the two differ, and the helpers that the
// shared part and each platform's part both call.
#pragma once

#ifdef _WIN32
// Room for every socket of the table in one wait.
#define FD_SETSIZE 1024
#include <winsock2.h>
#else
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "net/SocketSystem.h"

#ifdef _WIN32
using NativeSocket = SOCKET;
using SocketLength = int;
constexpr NativeSocket kNoNativeSocket = INVALID_SOCKET;
constexpr int kShutdownBoth = SD_BOTH;
#else
using NativeSocket = int;
using SocketLength = socklen_t;
constexpr NativeSocket kNoNativeSocket = -1;
constexpr int kShutdownBoth = SHUT_RDWR;
#endif

inline NativeSocket Native(SystemSocket socket) { return static_cast<NativeSocket>(socket); }

sockaddr_in SocketAddress(NetAddress address);

// A SOL_SOCKET option.
bool SetOption(SystemSocket socket, int name, const void* value, SocketLength size);
