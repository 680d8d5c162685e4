// The platform query's answers that both handheld programs give alike.
#pragma once

#include "runtime/RtString.h"

// "LOCALE" from LANG ("us" without it), "DOCUMENTS" from HOME ("~" without
// it), "NO_DATA" for any other key.
RtString QueryHandheldSharedValue(const RtString& key);
