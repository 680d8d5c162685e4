// The network session commands of the BASIC program.
//
// Each command works on a session; the form without one works on the
// program's session (EngineSession) and gives the neutral result when there
// is none. Player ids, indexes and ports count their low 16 bits. A port
// below 1 is the default port 27910. Queries wait about 5 s at most for the
// host's answer, and a late answer may be taken for the next query's.
#pragma once

#include "net/NetSession.h"
#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// 1 when the session is hosted on the port, else 0.
RtInteger HostNetSession(NetSession& session, RtInteger port);
// 1 when the host at the name and port answered, else 0.
RtInteger JoinNetSession(NetSession& session, const RtString& host, RtInteger port);
// Ends the session; the result of the NetStop that releases the session's
// start of the socket layer (0 when it held none). The program's own sockets
// stay open.
RtInteger StopNetSession(NetSession& session);
RtInteger IsNetSessionRunning(NetSession& session);
void AllowNetJoin(NetSession& session, RtInteger flag);
// The new player's id, or 0.
RtInteger CreateNetPlayer(NetSession& session, const RtString& name);
// Tells the host that the player leaves; the local player stays.
void RemoveNetPlayer(NetSession& session, RtInteger id);
// Receiver 0 is every player but the sender. A text of more than 1024
// characters (up to its first zero) is refused. 1 when the text is on its
// way, else 0.
RtInteger SendNetText(NetSession& session, RtInteger sender, RtInteger receiver, const RtString& text);
// The oldest text for the local player, or "".
RtString ReceiveNetText(NetSession& session, RtInteger id);
// The sender of the text that ReceiveNetText returned last, 0 before any.
RtInteger GetLastNetSender();
// The number of players, query players not counted; 0 when none or no answer.
RtInteger CountNetPlayers(NetSession& session);
// The id of the player with the index (joining order, from 0), or 0.
RtInteger GetNetPlayerId(NetSession& session, RtInteger index);
// The player's name, or "NO_DATA".
RtString GetNetPlayerName(NetSession& session, RtInteger id);
// Host: the id of the player who left last and is not yet taken, or 0.
RtInteger NextLeftNetPlayer(NetSession& session);
// This machine's IPv4 addresses joined by "|", or "".
RtString GetLocalAddresses();
// The socket layer's last error as text.
RtString GetNetErrorMessage();

inline RtInteger HostNetSession(RtInteger port) {
    return EngineSession == nullptr ? 0 : HostNetSession(*EngineSession, port);
}
inline RtInteger JoinNetSession(const RtString& host, RtInteger port) {
    return EngineSession == nullptr ? 0 : JoinNetSession(*EngineSession, host, port);
}
inline RtInteger StopNetSession() { return EngineSession == nullptr ? 0 : StopNetSession(*EngineSession); }
inline RtInteger IsNetSessionRunning() {
    return EngineSession == nullptr ? 0 : IsNetSessionRunning(*EngineSession);
}
inline void AllowNetJoin(RtInteger flag) {
    if (EngineSession != nullptr) AllowNetJoin(*EngineSession, flag);
}
inline RtInteger CreateNetPlayer(const RtString& name) {
    return EngineSession == nullptr ? 0 : CreateNetPlayer(*EngineSession, name);
}
inline void RemoveNetPlayer(RtInteger id) {
    if (EngineSession != nullptr) RemoveNetPlayer(*EngineSession, id);
}
inline RtInteger SendNetText(RtInteger sender, RtInteger receiver, const RtString& text) {
    return EngineSession == nullptr ? 0 : SendNetText(*EngineSession, sender, receiver, text);
}
inline RtString ReceiveNetText(RtInteger id) {
    return EngineSession == nullptr ? RtString() : ReceiveNetText(*EngineSession, id);
}
inline RtInteger CountNetPlayers() { return EngineSession == nullptr ? 0 : CountNetPlayers(*EngineSession); }
inline RtInteger GetNetPlayerId(RtInteger index) {
    return EngineSession == nullptr ? 0 : GetNetPlayerId(*EngineSession, index);
}
inline RtString GetNetPlayerName(RtInteger id) {
    return EngineSession == nullptr ? RtString(kNetNoName) : GetNetPlayerName(*EngineSession, id);
}
inline RtInteger NextLeftNetPlayer() { return EngineSession == nullptr ? 0 : NextLeftNetPlayer(*EngineSession); }
