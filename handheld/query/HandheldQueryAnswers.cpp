// The platform query's answers that both handheld programs give alike.
#include "handheld/query/HandheldQueryAnswers.h"

#include "runtime/PlatformQuery.h"

// Both known keys read an environment variable and replace a value of length 0 with a default; the
// language, default included, passes through NormalizeLocaleCode before it is returned.
RtString QueryHandheldSharedValue(const RtString& key) {
    if (key == "LOCALE") {
        const RtString language = GetEnvironmentValue(RtString("LANG"));
        return NormalizeLocaleCode(language.length == 0 ? RtString("us") : language);
    }
    if (key == "DOCUMENTS") {
        const RtString home = GetEnvironmentValue(RtString("HOME"));
        return home.length == 0 ? RtString("~") : home;
    }
    return RtString("NO_DATA");
}
