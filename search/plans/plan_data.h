// The ranked plans as data: what the search finds and what the text and the
// JSON writers read. A plan's legs carry their cost (the stops); a later cost
// such as walking between stations is one more field of a leg and of a plan,
// and one more term of the order in plan_order.h.
#pragma once

#include <vector>

#include "framework/core/text.h"

// One leg of an entry: every route that the entry's plans ride on it, in
// file order, and where it starts and ends.
struct CPlanLeg {
    std::vector<CString> routes;
    CString strFrom;
    CString strTo;
    int nStops = 0;
};

// One entry of the answer: plans with the same changes and the same stops on
// every leg, shown as one.
struct CPlanEntry {
    std::vector<CPlanLeg> legs;
    int nStops = 0;
};

// The answer to one query in the ranked mode.
struct CPlanAnswer {
    // Whether the ranked search answered the query; false for a query with
    // a route at either end and for the messages, which the ordinary
    // search answers.
    bool bRanked = false;
    // The changes of every plan, or -1 when there is none.
    int nChanges = -1;
    // The entries shown, best first (when they were collected rather than
    // streamed, see plan_sink.h), and how many were left out.
    std::vector<CPlanEntry> entries;
    int nMore = 0;
};
