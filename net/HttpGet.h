// HTTP GET: one resource fetched with a plain HTTP/1.0 request over TCP.
//
// The status line and headers are skipped, not read: whatever body the
// server sends, an error page too, is the result. The transfer ends when the
// server closes the connection; a reset connection, a server silent for
// kHttpTimeoutMs, a connection that closes before the header's end and a
// header longer than 64 KiB are failures, each with a last error that says
// which (GetNetErrorText). The port's low 16 bits are used, 0 meaning 80; an empty host name
// is this host. A host name or path with a control character, or a request
// longer than 1023 bytes, is refused without contacting anyone.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

constexpr int kHttpTimeoutMs = 30000;

// Stores the body in the file: 1 when complete. The body is written to a new
// file of a unique name in the file's folder, which replaces the file only
// once the transfer is complete; on a failure it is deleted and the file is
// left as it was. A memory-file name is refused (0) before anything else.
RtInteger HttpGetToFile(const RtString& host, const RtString& path, RtInteger port, const RtString& file);
// The first n bytes of the body, up to its first zero byte; "" on a failure.
RtString HttpGetToText(const RtString& host, const RtString& path, RtInteger port, RtInteger n);
