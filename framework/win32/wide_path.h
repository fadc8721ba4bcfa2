// A path below the window is UTF-8; the file functions take it as UTF-16.
#pragma once

#include <string>

// The UTF-8 path as UTF-16. A path that is not valid UTF-8 cannot be in that
// form; it is taken in the ANSI code page, the form the A functions gave
// paths in, rather than refused. False when neither converts.
bool WidePath(const std::string& path, std::wstring& wide);
