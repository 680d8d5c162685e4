// Where the handheld code finds the console's system files ("/proc/apm",
// "/etc/devid", "/etc/pointercal"): the console build answers the path itself,
// consolesim/ the path below its root folder.
#pragma once

#include <string>

// systemPath is absolute.
std::string SystemFilePath(const char* systemPath);
