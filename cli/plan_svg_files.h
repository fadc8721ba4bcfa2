// The picture of each ranked plan shown, written as an SVG file beside the
// answer (--svg DIR): plan-<i>.svg for one query, <line>-plan-<i>.svg for a
// batch's line. It stands between the search and the answer's own stream,
// passing every entry on.
#pragma once

#include <string>
#include <vector>

#include "search/plans/plan_sink.h"

class CPlanSvgFiles : public ranked_plans::CPlanSink {
public:
    explicit CPlanSvgFiles(std::string folder) : m_folder(std::move(folder)) {}

    // Before each query: where the entries go on to, and the batch line's
    // number (0 for the command line's query).
    void StartQuery(ranked_plans::CPlanSink& next, long nLine) {
        m_pNext = &next;
        m_nLine = nLine;
        m_failures.clear();
    }
    // The files of this query that could not be written: the path as
    // given, and why (GBK, as the program's messages are).
    struct CFailure {
        std::string path;
        std::string reason;
    };
    const std::vector<CFailure>& Failures() const { return m_failures; }

    void BeginEntries(int nChanges) override { m_pNext->BeginEntries(nChanges); }
    void Entry(int nNumber, const CPlanEntry& entry) override;
    void EndEntries(int nMore) override { m_pNext->EndEntries(nMore); }

    // The picture's size in SVG pixels.
    static constexpr double kWidth = 800;
    static constexpr double kHeight = 600;

private:
    std::string PathOf(int nNumber) const;

    std::string m_folder;
    ranked_plans::CPlanSink* m_pNext = nullptr;
    long m_nLine = 0;
    std::vector<CFailure> m_failures;
};
