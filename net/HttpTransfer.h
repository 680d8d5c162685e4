// The HTTP GET commands with the wait that ends a silent connect or read
// given, in milliseconds, in place of kHttpTimeoutMs.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

RtInteger HttpGetToFileWithin(const RtString& host, const RtString& path, RtInteger port,
                              const RtString& file, int timeoutMs);
RtString HttpGetToTextWithin(const RtString& host, const RtString& path, RtInteger port, RtInteger n,
                             int timeoutMs);
