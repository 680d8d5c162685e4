// The engine shutdown, implemented once per platform shell. Safe to call more
// than once: only the first call does anything.
#pragma once

void ShutdownEngine();
