// The commands that wait for the user: for input, a key or a mouse button, a typed text and a file name.
#pragma once

#include "runtime/RtString.h"
#include "runtime/RtTypes.h"

// One pause of a polling wait: sleeps about a millisecond and keeps the
// window answering and looping music going meanwhile.
void IdleWhileWaiting();
// Returns as soon as a key, the pointer, a mouse button or a joystick is
// active, at the latest after 15 polls 5 ms apart.
void WaitForInputChange();
// Waits until no key is held, then for a key to be pressed and released.
void WaitForKey();
// Waits until no mouse button is held, then for one to be pressed and released.
void WaitForMouseButton();
// A line editor at (x, y) in the current font: appends the typed characters
// to text, Backspace removes the last one, Enter ends the input.
void InputText(RtString& text, int x, int y);
// atoi of a text typed as InputText does, starting empty.
void InputInteger(RtInteger& value, int x, int y);
// atof of a text typed as InputText does, starting empty.
void InputNumber(RtNumber& value, int x, int y);
// Windows: the system's open dialog (open not 0) or save dialog. filter holds
// "description|pattern" pairs, "Images|*.png|All|*.*"; only its first 1022
// characters count. The chosen path with "/" as separator, or "NO_FILE" when
// the dialog is cancelled or fails, or the path is longer than 259 characters.
// Handheld: open and filter are ignored; the line editor edits "File:" at
// (0, 100) and the edited text, prefix included, is the result.
RtString RequestFile(int open, const RtString& filter);
