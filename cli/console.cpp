// Console output and the command line, per platform.
#include "cli/console.h"

#include "framework/encoding/encoding_names.h"
#include "framework/encoding/gb18030_codec.h"
#include "framework/encoding/gb18030_encoder.h"
#include "framework/encoding/utf.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

// Gathers output in memory and passes it on whole at each flush, as UTF-16 to a Windows console
// and as plain bytes anywhere else. The stream buffer never sets up a put area, so single
// characters arrive here and longer runs in xsputn; both append to m_pending until sync hands it
// to CConsoleText. The second half of the code gives each platform its own CConsoleText and
// command line functions.
std::streambuf::int_type CConsoleStreamBuf::overflow(int_type ch) {
    if (!traits_type::eq_int_type(ch, traits_type::eof())) m_pending += traits_type::to_char_type(ch);
    return traits_type::not_eof(ch);
}

// Takes everything and reports it as written, though nothing reaches the stream before sync.
std::streamsize CConsoleStreamBuf::xsputn(const char* text, std::streamsize count) {
    m_pending.append(text, static_cast<std::size_t>(count));
    return count;
}

int CConsoleStreamBuf::sync() {
    // Writing the text in one piece keeps a multi-byte character from being split between two
    // conversions.
    m_text.Write(m_pending);
    m_pending.clear();
    return 0;
}

#ifdef _WIN32

namespace {

constexpr UINT kGb18030CodePage = 54936;

std::wstring Widen(UINT codePage, const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    if (codePage == kGb18030CodePage) {
        // GB18030 goes through the program's own codec; the copy into wstring is unit for unit
        // because wchar_t holds UTF-16 on Windows.
        const std::u16string wide = gb18030::ToUtf16(bytes, gb18030::InvalidByte::replace);
        return std::wstring(wide.begin(), wide.end());
    }
    const int inLength = static_cast<int>(bytes.size());
    // The first call only asks for the length, the second fills the buffer. With an explicit input
    // length no terminating null is counted.
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), inLength, nullptr, 0);
    if (length <= 0) return std::wstring();
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), inLength, &wide[0], length);
    return wide;
}

// The console behind the stream, or null when it is redirected.
HANDLE ConsoleOf(std::FILE* stream) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails for files and pipes, which is how redirection is recognised.
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode)) return nullptr;
    return handle;
}

}  // namespace

CConsoleText::CConsoleText(std::FILE* stream, bool raw, const std::string& encoding) : m_stream(stream) {
    // m_codePage stays 0 for raw or redirected output, and Write takes 0 to mean bytes as they
    // are.
    if (!raw && ConsoleOf(stream) != nullptr) m_codePage = WindowsCodePageOf(encoding);
}

// A sequence the code page lacks is shown as the system's replacement
// character rather than dropping the whole text.
void CConsoleText::Write(const std::string& bytes) {
    if (bytes.empty()) return;
    HANDLE console = m_codePage != 0 ? ConsoleOf(m_stream) : nullptr;
    if (console == nullptr) {
        std::fwrite(bytes.data(), 1, bytes.size(), m_stream);
        return;
    }
    // Bytes still waiting in the C stream must come out first, since WriteConsoleW goes past its
    // buffer.
    std::fflush(m_stream);
    const std::wstring wide = Widen(m_codePage, bytes);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        // Long text goes out in pieces: 20,000 units as 8192, 8192 and 3616. A failed or empty
        // write ends the loop instead of repeating it for ever.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0) break;
        done += written;
    }
}

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i) {
        const std::wstring_view arg(wide[i]);
        args.push_back(utf16::ToUtf8(std::u16string(arg.begin(), arg.end())));
    }
    // CommandLineToArgvW allocates the array and its strings as one block, which the caller frees.
    LocalFree(wide);
    return args;
}

std::string ArgumentEncoding() { return "UTF-8"; }

std::string PathForMessage(const std::string& path) { return PathAsText(path); }

#else

// The raw flag and the encoding have no effect here: m_codePage keeps its 0, so IsConsole is
// always false.
CConsoleText::CConsoleText(std::FILE* stream, bool, const std::string&) : m_stream(stream) {}

void CConsoleText::Write(const std::string& bytes) { std::fwrite(bytes.data(), 1, bytes.size(), m_stream); }

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string ArgumentEncoding() { return ""; }

std::string PathForMessage(const std::string& path) { return path; }

#endif
