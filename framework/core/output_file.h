// Writing an output file (the command-line tool's, a data file saved from
// the window) so that it is either whole or not there:
// the bytes go to a temporary file in the same folder, which is renamed
// over the target only when complete. A symbolic link is followed and kept
// (the file it names is replaced); a device, FIFO or socket is written
// straight into, since it cannot be replaced. The temporary file is removed
// on any failure, and when the program is ended by Ctrl+C, a closed console
// or terminal, or a termination signal while it exists. One implementation
// per platform (output_file_posix.cpp, output_file_win32.cpp).
#pragma once

#include <string>

struct COutputFileError {
    enum Cause { none, badPath, nameTooLong, accessDenied, isDirectory, diskFull, inUse, other };
    Cause cause = none;
    long osError = 0;
};

// Writes bytes to path; false with the cause when it could not, in which
// case no temporary file is left and an existing file at path is unchanged.
bool WriteFileWhole(const std::string& path, const std::string& bytes, COutputFileError& error);

// Writes bytes to standard output; false with the cause when it could not
// (a full disk, a closed pipe).
bool WriteStandardOutput(const std::string& bytes, COutputFileError& error);

// True when both paths name one existing file (links included).
bool IsSameExistingFile(const std::string& first, const std::string& second);

// The last part of a path, after its last folder separator.
std::string FileNameOf(const std::string& path);

// Standard output takes bytes as they are (no LF to CR LF on Windows).
void SetStandardOutputBinary();
