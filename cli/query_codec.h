// The query texts between the terminal and the data file: START and END are
// converted strictly into the data file's encoding, answers leniently back.
// With --raw both pass unchanged, except that arguments held in an encoding
// of their own (UTF-8 from the wide command line on Windows) are always
// converted to the data's.
#pragma once

#include <string>
#include <string_view>

#include "framework/encoding/text_converter.h"

class CQueryCodec {
public:
    // argumentEncoding: that of START and END on the command line when it
    // is not the terminal's; empty: the terminal's.
    CQueryCodec(bool raw, const std::string& dataEncoding, const std::string& terminalEncoding,
                const std::string& argumentEncoding = std::string());

    // False when either encoding name is unknown.
    bool IsValid() const { return m_toData.IsValid() && m_argumentToData.IsValid() && m_toTerminal.IsValid(); }

    // False when any byte has no counterpart in the data file's encoding.
    // A batch's lines come from the terminal, START and END from the command
    // line.
    bool ToData(const std::string& text, std::string& converted) const {
        return m_toData.ConvertStrict(text, converted);
    }
    bool ArgumentToData(const std::string& text, std::string& converted) const {
        return m_argumentToData.ConvertStrict(text, converted);
    }
    // Bytes that cannot be converted are written as \xHH.
    std::string ToTerminal(const std::string& text) const { return m_toTerminal.ConvertLenient(text); }

    // "GBK to UTF-8" and the like, for messages; "" when raw.
    std::string Describe() const { return m_strDirection; }
    std::string DescribeArgument() const { return m_strArgumentDirection; }

private:
    CTextConverter m_toData;
    CTextConverter m_argumentToData;
    CTextConverter m_toTerminal;
    std::string m_strDirection;
    std::string m_strArgumentDirection;
};

// The result text as terminal lines: every "\r\n" becomes "\n", and a
// message, which has no line end of its own, gets one.
std::string ResultToLines(std::string_view strResult);
