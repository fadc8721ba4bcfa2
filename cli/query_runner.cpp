// The command-line tool's queries: conversion, the dispatch, the answer.
#include "cli/query_runner.h"

#include <new>

#include "route/route_loader.h"
#include "search/plans/plan_json.h"

namespace {

constexpr int kExitAnswered = 0;
constexpr int kExitUsage = 2;
// A picture that could not be written, as for any output file.
constexpr int kExitCannotWrite = 1;

}  // namespace

int CQueryRunner::AnswerOne(const std::string& start, const std::string& end) {
    if (!Answer(start, end, "")) return kExitUsage;
    return m_bSvgFailed ? kExitCannotWrite : kExitAnswered;
}

int CQueryRunner::AnswerBatch(std::istream& in) {
    int status = kExitAnswered;
    std::string line;
    for (long lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        m_nBatchLine = lineNumber;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) ReportError(where, "no TAB between START and END");
        if (tab == std::string::npos || !Answer(line.substr(0, tab), line.substr(tab + 1), where)) {
            status = kExitUsage;
            if (m_pJsonConverter != nullptr) m_out << ranked_plans::BatchErrorJson(lineNumber, m_lastError) << '\n';
            continue;
        }
        if (m_pJsonConverter == nullptr) m_out << '\n';
        if (m_bSvgFailed && status == kExitAnswered) status = kExitCannotWrite;
    }
    m_out.flush();
    return status;
}

bool CQueryRunner::Answer(const std::string& start, const std::string& end, const std::string& where) {
    CString strStart;
    CString strEnd;
    if (!ToData("START", start, where, strStart) || !ToData("END", end, where, strEnd)) return false;

    // Every query is a changed one: nothing is reused from the query before.
    m_search.m_strStart = strStart;
    m_search.m_strEnd = strEnd;
    m_search.m_bOutOfMemory = false;
    CPlanStream& stream = m_jsonStream ? static_cast<CPlanStream&>(*m_jsonStream) : m_textStream;
    stream.Reset();
    if (m_jsonStream) m_jsonStream->SetQuery(strStart, strEnd, m_search.m_planOrder);
    m_bSvgFailed = false;
    if (m_svgFiles) m_svgFiles->StartQuery(stream, m_nBatchLine);
    m_search.SetPlanSink(m_svgFiles ? static_cast<ranked_plans::CPlanSink*>(&*m_svgFiles) : &stream);
    try {
        m_search.AnswerChangedQuery();
    } catch (const std::bad_alloc&) {
        // Memory ran out inside the search (the class library's exception):
        // said like the out-of-memory the search reports itself, with the
        // no-result message the window would then show.
        m_search.m_bOutOfMemory = true;
        m_search.m_strResult = kMsgNoRoute;
    }
    m_search.SetPlanSink(nullptr);
    m_search.m_bMaxChgTimeChanged = false;
    m_search.m_bRankedPlansChanged = false;
    // An answer cut short by memory running out still ends its JSON line.
    stream.Close();
    if (m_search.m_bOutOfMemory) ReportError(where, m_codec.ToTerminal(kOutOfMemoryText));
    if (m_svgFiles) ReportSvgFailures(where);
    if (!stream.WasBegun()) WriteAnswer(strStart, strEnd);
    return true;
}

// An answer that streamed no plans: the result text, or its JSON line.
void CQueryRunner::WriteAnswer(const CString& strStart, const CString& strEnd) {
    if (m_pJsonConverter != nullptr) {
        m_out << ranked_plans::PlanJson(m_search.GetPlanAnswer(), strStart, strEnd, m_search.m_strResult,
                                        *m_pJsonConverter)
              << '\n';
    } else {
        m_out << m_codec.ToTerminal(ResultToLines(m_search.m_strResult.View()));
    }
}

bool CQueryRunner::ToData(const char* argName, const std::string& text, const std::string& where,
                          CString& converted) {
    std::string bytes;
    const bool fromCommandLine = where.empty();
    if (fromCommandLine ? m_codec.ArgumentToData(text, bytes) : m_codec.ToData(text, bytes)) {
        converted = CString(bytes);
        return true;
    }
    const std::string direction = fromCommandLine ? m_codec.DescribeArgument() : m_codec.Describe();
    ReportError(where, std::string(argName) + " \"" + text + "\" cannot be converted " + direction);
    return false;
}

void CQueryRunner::ReportSvgFailures(const std::string& where) {
    for (const CPlanSvgFiles::CFailure& failure : m_svgFiles->Failures()) {
        m_bSvgFailed = true;
        m_out.flush();
        m_err << "kelvaro-query: " << where << "cannot write \"" << failure.path
              << "\": " << m_codec.ToTerminal(failure.reason) << '\n';
        m_err.flush();
    }
}

void CQueryRunner::ReportError(const std::string& where, const std::string& text) {
    m_out.flush();
    m_err << "kelvaro-query: " << where << text << '\n';
    m_lastError = text;
    m_err.flush();
}
