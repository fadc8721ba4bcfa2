// Answers queries for kelvaro-query, one from the command line or a batch
// from a stream, each exactly as the window answers a changed query after
// Show. Streams are passed in, so the tests drive it without a process.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>

#include "cli/cli_search.h"
#include "cli/plan_streams.h"
#include "cli/query_codec.h"

class CQueryRunner {
public:
    CQueryRunner(CCliSearch& search, const CQueryCodec& codec, std::ostream& out, std::ostream& err)
        : m_search(search), m_codec(codec), m_out(out), m_err(err), m_textStream(codec, out) {}

    // Every answer from now on is one line of JSON (search/plans/plan_json.h)
    // in place of the result text; toUtf8 converts from the data's encoding
    // and must outlive the runner.
    void WriteJson(const CTextConverter& toUtf8) {
        m_pJsonConverter = &toUtf8;
        m_jsonStream.emplace(toUtf8, m_out);
    }

    // START and END in the terminal's encoding (the data's with --raw);
    // answers the exit status: 0 answered, 2 when a text cannot be converted.
    int AnswerOne(const std::string& start, const std::string& end);

    // One query a line, START TAB END, line ends LF or CR LF; every answer is
    // followed by an empty line (a JSON answer, a line itself, is not). A
    // line that is not a query is reported on the error stream with its
    // number and the batch goes on; the status is then that of wrong usage.
    // In JSON every input line has one output line: such a line gets
    // {"line": N, "error": message}, so answers pair with questions by order.
    // Ranked plans are written as they are found (cli/plan_streams.h).
    int AnswerBatch(std::istream& in);

private:
    // where: "" for the command line's texts, or "line N: " for a batch's,
    // which also places an error message.
    bool Answer(const std::string& start, const std::string& end, const std::string& where);
    bool ToData(const char* argName, const std::string& text, const std::string& where, CString& converted);
    void ReportError(const std::string& where, const std::string& text);
    void WriteAnswer(const CString& strStart, const CString& strEnd);

    CCliSearch& m_search;
    const CQueryCodec& m_codec;
    std::ostream& m_out;
    std::ostream& m_err;
    const CTextConverter* m_pJsonConverter = nullptr;
    CPlanTextStream m_textStream;
    std::optional<CPlanJsonStream> m_jsonStream;
    std::string m_lastError;   // the last message ReportError wrote, without its place
};
