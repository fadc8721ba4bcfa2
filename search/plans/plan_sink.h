// Where the ranked search puts its entries: each is handed over as soon as
// its place in the order is final, so a writer can send it on at once and
// nothing holds the whole answer. CPlanCollector keeps them instead, for the
// window's text and the tests.
#pragma once

#include <utility>

#include "search/plans/plan_data.h"

namespace ranked_plans {

class CPlanSink {
public:
    virtual ~CPlanSink() = default;
    // Before the first entry, with the changes of every plan; not called
    // when there is no plan.
    virtual void BeginEntries(int nChanges) = 0;
    // The entries shown, best first, numbered from 1.
    virtual void Entry(int nNumber, const CPlanEntry& entry) = 0;
    // After the last entry shown, with how many were left out.
    virtual void EndEntries(int nMore) = 0;
};

class CPlanCollector : public CPlanSink {
public:
    void BeginEntries(int) override {}
    void Entry(int, const CPlanEntry& entry) override { m_entries.push_back(entry); }
    void EndEntries(int) override {}

    std::vector<CPlanEntry> TakeEntries() { return std::move(m_entries); }

private:
    std::vector<CPlanEntry> m_entries;
};

}  // namespace ranked_plans
