// The socket layer's last error, shared by its files.
#pragma once

// Reads the platform's error after a call, keeps it and returns it.
int ReadNetError();
// Keeps a code that the layer sets itself.
void SetNetError(int error);
// Keeps a code with a text of the caller's own, for a failure that no socket
// call reported and whose platform text would not say what failed; the text
// must live as long as the program. The next error kept replaces both.
void SetNetErrorText(int error, const char* text);
// Keeps the code with the platform's text for it, or with the caller's own
// text where the platform has none.
void SetNetErrorOrText(int error, const char* text);
int LastNetError();
// The caller's own text kept with the last error, or null.
const char* LastNetErrorText();

// The platform's codes for a wait that timed out, a message too long and a
// connection given up.
extern const int kNetTimedOutError;
extern const int kNetTooLongError;
extern const int kNetAbortedError;
