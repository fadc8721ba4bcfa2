// The ranked plans as data: what the search finds and what the text and the
// JSON writers and the picture read. Times and walks are fields of the plan,
// not branches of the writers: a plan without locations has the estimate of
// 180 seconds a stop and no walk.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/core/text.h"
#include "search/plans/plan_strategy.h"

// A station a plan passes, and where it is when that is known.
struct CPlanStation {
    CString strName;
    bool bLocated = false;
    double dLatitude = 0;
    double dLongitude = 0;
};

// A walk between two stations.
struct CPlanWalk {
    CPlanStation from;
    CPlanStation to;
    int nMetres = 0;
    std::int64_t nSeconds = 0;
};

// One leg of an entry: every route that the entry's plans ride on it, in
// file order, where it starts and ends, and the walk that leads to it.
struct CPlanLeg {
    std::vector<CString> routes;
    CString strFrom;
    CString strTo;
    int nStops = 0;
    std::int64_t nSeconds = 0;
    // The stations passed in riding order, both ends included (on the first
    // of its routes).
    std::vector<CPlanStation> path;
    std::optional<CPlanWalk> walkBefore;
};

// One entry of the answer: plans with the same stations and the same stops
// and seconds on every leg, shown as one. A plan on foot has no leg and its
// walk as walkAfter.
struct CPlanEntry {
    std::vector<CPlanLeg> legs;
    std::optional<CPlanWalk> walkAfter;
    int nStops = 0;
    int nChanges = 0;
    int nWalk = 0;
    std::int64_t nSeconds = 0;
    // Whether the network has locations: then the line tells the time.
    bool bTimed = false;

    std::int64_t Minutes() const { return (nSeconds + 59) / 60; }
};

// The answer to one query in the ranked mode.
struct CPlanAnswer {
    // Whether the ranked search answered the query; false for a query with
    // a route at either end and for the messages, which the ordinary
    // search answers.
    bool bRanked = false;
    PlanOrder order = PlanOrder::changes;
    // The changes of the first entry, or -1 when there is none.
    int nChanges = -1;
    // The entries shown, best first (when they were collected rather than
    // streamed, see plan_sink.h), and how many were left out.
    std::vector<CPlanEntry> entries;
    int nMore = 0;
};
