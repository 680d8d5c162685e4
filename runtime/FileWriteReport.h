// The word that a program gives when a file cannot be opened for writing.
#pragma once

// The handheld programs print "can't write to file: <name>" on their standard
// output (their engine log); the Windows program says nothing.
void ReportUnwritableFile(const char* name);
