// The commands that reach outside the game's window: the command line, the
// standard streams, a console window, other programs and documents.
//
// Texts pass by reference; a flag given as an RtNumber is set for every value
// other than 0 (NaN included). No command here reports a run-time error.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// The process's command line, stored by the program's entry point: the whole
// command line as the system reports it on Windows, the arguments joined into
// one text on the handhelds.
extern RtString CommandLine;

// A copy of CommandLine.
RtString GetCommandLineText();

// The text's bytes up to its first zero byte, with no line end added.
void WriteStdout(const RtString& text);
void WriteStderr(const RtString& text);

// The next line of the standard input without its line feed (a carriage
// return before it stays); a line longer than 4094 bytes comes in chunks of
// at most 4094 bytes. The end of the input or a failed read gives the empty text.
RtString ReadStdinLine();

// Windows: gives the process a console window and makes its input and output
// the standard input and output (standard error is left alone). The
// handhelds' standard streams are their console already: nothing happens.
void OpenConsole();

// Starts command as another program and gives 1, or 0 when it cannot start;
// exitCode becomes 0 first. With wait set, blocks until the program ends.
// Windows: the command's buffer grows to at least 1024 bytes (the system may
// write into it); show chooses a normal or hidden window; exitCode becomes the
// exit code as an unsigned 32-bit number. Handhelds: the system shell runs the
// command (in the background when wait is 0), exitCode becomes what the shell
// call returns (a wait status, so an exit code of 3 reads as 768), and the
// result is always 1.
RtNumber RunProcess(RtString& command, RtNumber wait, RtNumber show, RtNumber& exitCode);

// Shuts the engine down, starts the command in favour of this program and ends
// the process with status 0, without the end-of-program report. Handhelds:
// the process is replaced by the program the command names (no arguments);
// when that fails, "failed to call: <command>" is printed first.
[[noreturn]] void RunProcessAndEnd(const RtString& command);

// Shuts the engine down, has the system open the file, folder or address and
// ends the program (EndProgram). Handhelds: the process is replaced by
// "/usr/bin/sensible-browser" with the text as its one argument; EndProgram
// only when that fails.
[[noreturn]] void OpenDocumentAndEnd(const RtString& text);
