// Conversion of query texts and answers for the command-line tool.
#include "cli/query_codec.h"

namespace {

// An empty target makes a converter pass bytes through unchanged.
std::string TargetOrRaw(bool raw, const std::string& encoding) { return raw ? std::string() : encoding; }

std::string Direction(bool raw, const std::string& from, const std::string& to) {
    return raw || from.empty() ? std::string() : "from " + from + " to " + to;
}

}  // namespace

CQueryCodec::CQueryCodec(bool raw, const std::string& dataEncoding, const std::string& terminalEncoding,
                         const std::string& argumentEncoding)
    : m_toData(terminalEncoding, TargetOrRaw(raw, dataEncoding)),
      m_argumentToData(argumentEncoding.empty() ? terminalEncoding : argumentEncoding,
                       argumentEncoding.empty() ? TargetOrRaw(raw, dataEncoding) : dataEncoding),
      m_toTerminal(dataEncoding, TargetOrRaw(raw, terminalEncoding)),
      m_strDirection(Direction(raw, terminalEncoding, dataEncoding)),
      m_strArgumentDirection(argumentEncoding.empty() ? m_strDirection
                                                      : Direction(false, argumentEncoding, dataEncoding)) {}

std::string ResultToLines(std::string_view strResult) {
    std::string lines;
    lines.reserve(strResult.size() + 1);
    std::size_t pos = 0;
    for (std::size_t crlf; (crlf = strResult.find("\r\n", pos)) != std::string::npos; pos = crlf + 2) {
        lines.append(strResult.substr(pos, crlf - pos));
        lines += '\n';
    }
    // Answer lines all end with "\r\n", so text left over is a message.
    if (pos < strResult.size()) {
        lines.append(strResult.substr(pos));
        lines += '\n';
    }
    return lines;
}
