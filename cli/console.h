// The command line and the console on Windows. A console shows UTF-16
// whatever its code page, so text bound for one goes through WriteConsoleW,
// converted from the encoding it is in; text redirected to a file or a pipe
// is written as the bytes it is. The command line is read wide and held as
// UTF-8, so names typed on any Windows reach the tool intact. Elsewhere
// streams take bytes and the arguments are the bytes given.
#pragma once

#include <cstdio>
#include <streambuf>
#include <string>
#include <vector>

// One output stream of the tool.
class CConsoleText {
public:
    // encoding: what the bytes written are in; raw: never converted, even
    // for a console.
    CConsoleText(std::FILE* stream, bool raw, const std::string& encoding);

    // True on Windows when the stream is a console and text is converted.
    bool IsConsole() const { return m_codePage != 0; }
    void Write(const std::string& bytes);

private:
    std::FILE* m_stream;
    unsigned m_codePage = 0;  // the bytes' code page when written to a console
};

// A std::ostream's buffer over CConsoleText: the answers of a query go to
// the console whole, at each flush.
class CConsoleStreamBuf : public std::streambuf {
public:
    CConsoleStreamBuf(std::FILE* stream, bool raw, const std::string& encoding) : m_text(stream, raw, encoding) {}
    ~CConsoleStreamBuf() override { sync(); }
    bool IsConsole() const { return m_text.IsConsole(); }

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    CConsoleText m_text;
    std::string m_pending;
};

// The arguments after the program's name: on Windows the wide command line
// converted to UTF-8, elsewhere argv as given.
std::vector<std::string> CommandLineArguments(int argc, char** argv);

// The encoding arguments are held in: "UTF-8" on Windows, "" elsewhere
// (the terminal's, as given).
std::string ArgumentEncoding();

// A path as given, for a message in GB18030 (the loader's texts): on Windows
// the UTF-8 path converted, elsewhere the bytes as given (the terminal's).
std::string PathForMessage(const std::string& path);
