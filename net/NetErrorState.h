// The socket layer's last error, shared by its files.
#pragma once

// Reads the platform's error after a call, keeps it and returns it.
int ReadNetError();
// Keeps a code that the layer sets itself.
void SetNetError(int error);
int LastNetError();
