// The ranked search, level by level. Each level finds every sequence of
// routes with that many changes and its best plan, without walking every
// plan: a direct leg is looked up on the routes serving both ends; one change
// meets the start's legs with the end's legs filed by station; two and three
// changes are split in the middle into halves of two legs (a leg from an end
// and the leg on from its transfer), of which only the best at each station
// per pair of routes is kept, and joined with the legs or halves of the other
// end at the shared station.
//
// A half's best is exact because the order of plans (found_plan.h) keeps
// the order of either half with the other half fixed: sum of the half's
// stops, then its earlier leg's, then its transfer's name. Two halves of a
// three-change plan must also not change at the same station, but at the
// fewest changes they never do: S-w-z-w-T would leave a plan S-w-T with one
// change. So it is for any station a plan would pass twice: a shorter plan
// with fewer changes exists, and a level is searched only when the levels
// below it found nothing.
//
// Halves are kept only at stations where the other side can meet them (the
// stations with a leg to the end; for three changes, the stations both two
// legs from the start and two legs from the end, taken loosely), and only
// for inner routes that serve such a station: between stations far apart
// that leaves a narrow band in the middle.
//
// A plan is handed on as soon as it is its sequence's best, to a band of the
// order (plan_band.h) that keeps it only when its key falls in the band.
#include "search/plans/plan_search.h"

#include <algorithm>
#include <optional>

#include "search/common/level_ladder.h"
#include "search/common/search_kinds.h"
#include "search/plans/found_plan.h"
#include "search/plans/leg_paths.h"
#include "search/plans/leg_profiles.h"
#include "search/plans/plan_band.h"
#include "search/plans/station_sets.h"
#include "search/plans/walking_plans.h"

namespace ranked_plans {

namespace {

std::size_t At(int n) { return static_cast<std::size_t>(n); }

// Two legs through one transfer, toward or from the middle of a plan.
struct CHalf {
    int nFirst = -1;   // the stops of the earlier leg in riding order; -1: no half
    int nSecond = 0;
    int nStation = 0;  // the transfer between the two legs
    int nRank = 0;     // of the transfer's name

    bool IsSet() const { return nFirst >= 0; }
    bool Before(const CHalf& other) const {
        if (nFirst + nSecond != other.nFirst + other.nSecond) return nFirst + nSecond < other.nFirst + other.nSecond;
        if (nFirst != other.nFirst) return nFirst < other.nFirst;
        return nRank < other.nRank;
    }
};

// A leg to the end, filed by the station it starts at.
struct CEndLeg {
    int nStation;
    int nRoute;
    int nStops;
};

// A half toward the end, filed by the station it starts at; the pair is
// its two routes.
struct CEndHalf {
    int nStation;
    int nPair;
    CHalf half;
};

struct CRoutePair {
    int nFirst;
    int nSecond;
};

template <typename Filed>
std::pair<const Filed*, const Filed*> FiledAt(const std::vector<Filed>& filed, int nStation) {
    const auto range = std::equal_range(filed.begin(), filed.end(), nStation, [](const auto& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(a)>, int>) {
            return a < b.nStation;
        } else {
            return a.nStation < b;
        }
    });
    return {filed.data() + (range.first - filed.begin()), filed.data() + (range.second - filed.begin())};
}

template <typename Filed>
void FileByStation(std::vector<Filed>& filed) {
    std::stable_sort(filed.begin(), filed.end(),
                     [](const Filed& a, const Filed& b) { return a.nStation < b.nStation; });
}

class CPlanFinder {
public:
    CPlanFinder(const CRouteIndex& index, const CRouteShapes& shapes, int nStart, int nEnd)
        : m_index(index), m_shapes(shapes), m_keys(shapes, PlanOrder::changes), m_profiles(index, shapes),
          m_nStart(nStart), m_nEnd(nEnd),
          m_endStations(index.GetStopCount()), m_halfAt(At(index.GetStopCount())),
          m_bestByRoute(At(index.GetRouteCount())) {}

    // Offers the band the best plan of every sequence of routes with that
    // many changes, each as soon as it is known. It may run again for the
    // same level and finds the same plans.
    void FindLevel(int nChanges, CPlanBand& band) {
        m_pBand = &band;
        if (nChanges == 0) FindDirect();
        if (nChanges == 1) FindOneChange();
        if (nChanges == 2) FindTwoChanges();
        if (nChanges == 3) FindThreeChanges();
        m_pBand = nullptr;
    }

private:
    struct CStep {
        int nInner;
        int nStation;
        int nStops;
    };

    void FindDirect();
    void FindOneChange();
    void FindTwoChanges();
    void FindThreeChanges();
    void FileEndLegs();
    template <typename F>
    void ForEachHalfPair(bool bForward, const CStationSet& meeting, const std::vector<char>& innerRoutes, F&& f);
    CStationSet MeetingOfThreeChanges() const;
    void Offer(std::vector<CFoundPlan>& best, int nSlot, const CFoundPlan& plan);
    void KeepBest(std::vector<CFoundPlan>& best);

    const CRouteIndex& m_index;
    const CRouteShapes& m_shapes;
    const CPlanKeys m_keys;
    CLegProfiles m_profiles;
    const int m_nStart;
    const int m_nEnd;
    CPlanBand* m_pBand = nullptr;

    std::vector<CEndLeg> m_endLegs;
    CStationSet m_endStations;   // those of m_endLegs
    bool m_bEndLegsFiled = false;
    // The halves of the pair of routes at hand, by station, and the
    // stations that have one.
    std::vector<CStep> m_steps;
    std::vector<CHalf> m_halfAt;
    std::vector<int> m_halfStations;
    // The best plan so far of each sequence that differs only in its last
    // slot (a route, or a pair of routes), and the slots taken.
    std::vector<CFoundPlan> m_bestByRoute;
    std::vector<CFoundPlan> m_bestByPair;
    std::vector<int> m_slots;
};

void CPlanFinder::Offer(std::vector<CFoundPlan>& best, int nSlot, const CFoundPlan& plan) {
    CFoundPlan& kept = best[At(nSlot)];
    if (kept.nLegs == 0) {
        m_slots.push_back(nSlot);
        kept = plan;
    } else if (m_keys.Compare(plan, kept) < 0) {
        kept = plan;
    }
}

void CPlanFinder::KeepBest(std::vector<CFoundPlan>& best) {
    for (int slot : m_slots) {
        m_pBand->Offer(best[At(slot)]);
        best[At(slot)].nLegs = 0;
    }
    m_slots.clear();
}

void CPlanFinder::FindDirect() {
    for (const CRouteIndex::CServing* s = m_index.ServingBegin(m_nStart); s != m_index.ServingEnd(m_nStart); ++s) {
        const int stops = m_profiles.Stops(s->nRoute, m_nStart, m_nEnd);
        if (stops > 0) m_pBand->Offer(RidePlan(1, {s->nRoute}, {m_nStart, m_nEnd}, {stops}));
    }
}

void CPlanFinder::FileEndLegs() {
    if (m_bEndLegsFiled) return;
    for (const CRouteIndex::CServing* s = m_index.ServingBegin(m_nEnd); s != m_index.ServingEnd(m_nEnd); ++s) {
        m_profiles.ForEach(s->nRoute, m_nEnd, false,
                           [&](int station, int stops) { m_endLegs.push_back({station, s->nRoute, stops}); });
    }
    for (const CEndLeg& leg : m_endLegs) m_endStations.Add(leg.nStation);
    FileByStation(m_endLegs);
    m_bEndLegsFiled = true;
}

void CPlanFinder::FindOneChange() {
    FileEndLegs();
    for (const CRouteIndex::CServing* s = m_index.ServingBegin(m_nStart); s != m_index.ServingEnd(m_nStart); ++s) {
        const int first = s->nRoute;
        m_profiles.ForEach(first, m_nStart, true, [&](int station, int stops) {
            if (station == m_nEnd) return;
            const auto [begin, end] = FiledAt(m_endLegs, station);
            for (const CEndLeg* leg = begin; leg != end; ++leg) {
                if (leg->nRoute == first) continue;
                Offer(m_bestByRoute, leg->nRoute,
                      RidePlan(2, {first, leg->nRoute}, {m_nStart, station, m_nEnd}, {stops, leg->nStops}));
            }
        });
        KeepBest(m_bestByRoute);
    }
}

// Calls f(outer, inner) for every pair of routes that makes a half at the
// start (bForward: outer serves the start, inner goes on from its transfer)
// or at the end (outer serves the end, inner leads to its transfer), with
// m_halfAt holding the pair's halves at the stations in m_halfStations. A
// half never touches the other end, and never the start or the end at its
// far station. Only halves ending at a meeting station are kept, and only
// inner routes flagged in innerRoutes are followed.
template <typename F>
void CPlanFinder::ForEachHalfPair(bool bForward, const CStationSet& meeting, const std::vector<char>& innerRoutes,
                                  F&& f) {
    const int from = bForward ? m_nStart : m_nEnd;
    const int other = bForward ? m_nEnd : m_nStart;
    for (const CRouteIndex::CServing* s = m_index.ServingBegin(from); s != m_index.ServingEnd(from); ++s) {
        const int outer = s->nRoute;
        m_steps.clear();
        m_profiles.ForEach(outer, from, bForward, [&](int station, int stops) {
            if (station == other) return;
            for (const CRouteIndex::CServing* t = m_index.ServingBegin(station); t != m_index.ServingEnd(station); ++t) {
                if (t->nRoute != outer && innerRoutes[At(t->nRoute)]) m_steps.push_back({t->nRoute, station, stops});
            }
        });
        std::sort(m_steps.begin(), m_steps.end(), [](const CStep& a, const CStep& b) { return a.nInner < b.nInner; });
        for (std::size_t first = 0; first < m_steps.size();) {
            const int inner = m_steps[first].nInner;
            std::size_t last = first;
            for (; last < m_steps.size() && m_steps[last].nInner == inner; ++last) {
                const CStep& step = m_steps[last];
                const int rank = m_shapes.NameRank(step.nStation);
                m_profiles.ForEach(inner, step.nStation, bForward, [&](int station, int stops) {
                    if (station == m_nStart || station == m_nEnd || !meeting.Has(station)) return;
                    const CHalf half = bForward ? CHalf{step.nStops, stops, step.nStation, rank}
                                                : CHalf{stops, step.nStops, step.nStation, rank};
                    CHalf& best = m_halfAt[At(station)];
                    if (!best.IsSet()) m_halfStations.push_back(station);
                    if (!best.IsSet() || half.Before(best)) best = half;
                });
            }
            f(outer, inner);
            for (int station : m_halfStations) m_halfAt[At(station)] = CHalf();
            m_halfStations.clear();
            first = last;
        }
    }
}

void CPlanFinder::FindTwoChanges() {
    FileEndLegs();
    ForEachHalfPair(true, m_endStations, RoutesServing(m_index, m_endStations), [&](int first, int second) {
        for (int station : m_halfStations) {
            const CHalf& half = m_halfAt[At(station)];
            const auto [begin, end] = FiledAt(m_endLegs, station);
            for (const CEndLeg* leg = begin; leg != end; ++leg) {
                if (leg->nRoute == first || leg->nRoute == second) continue;
                Offer(m_bestByRoute, leg->nRoute,
                      RidePlan(3, {first, second, leg->nRoute}, {m_nStart, half.nStation, station, m_nEnd},
                               {half.nFirst, half.nSecond, leg->nStops}));
            }
        }
        KeepBest(m_bestByRoute);
    });
}

// Where the two halves of a three-change plan can meet: two legs from the
// start and two legs from the end.
CStationSet CPlanFinder::MeetingOfThreeChanges() const {
    const int stops = m_index.GetStopCount();
    CStationSet start(stops), oneLeg(stops), twoLegs(stops), toEnd(stops), meeting(stops);
    start.Add(m_nStart);
    AddReachByOneLeg(m_index, m_shapes, start, true, oneLeg);
    AddReachByOneLeg(m_index, m_shapes, oneLeg, true, twoLegs);
    AddReachByOneLeg(m_index, m_shapes, m_endStations, false, toEnd);
    for (int station : twoLegs.Members()) {
        if (toEnd.Has(station)) meeting.Add(station);
    }
    return meeting;
}

void CPlanFinder::FindThreeChanges() {
    FileEndLegs();
    const CStationSet meeting = MeetingOfThreeChanges();
    const std::vector<char> innerRoutes = RoutesServing(m_index, meeting);
    std::vector<CRoutePair> pairs;
    std::vector<CEndHalf> endHalves;
    ForEachHalfPair(false, meeting, innerRoutes, [&](int last, int third) {
        const int pair = static_cast<int>(pairs.size());
        pairs.push_back({third, last});
        for (int station : m_halfStations) endHalves.push_back({station, pair, m_halfAt[At(station)]});
    });
    FileByStation(endHalves);
    m_bestByPair.assign(pairs.size(), CFoundPlan());
    ForEachHalfPair(true, meeting, innerRoutes, [&](int first, int second) {
        for (int station : m_halfStations) {
            const CHalf& left = m_halfAt[At(station)];
            const auto [begin, end] = FiledAt(endHalves, station);
            for (const CEndHalf* filed = begin; filed != end; ++filed) {
                const CRoutePair& routes = pairs[At(filed->nPair)];
                if (routes.nFirst == first || routes.nFirst == second || routes.nSecond == first ||
                    routes.nSecond == second) {
                    continue;
                }
                const CHalf& right = filed->half;
                if (left.nStation == right.nStation) continue;
                Offer(m_bestByPair, filed->nPair,
                      RidePlan(4, {first, second, routes.nFirst, routes.nSecond},
                               {m_nStart, left.nStation, station, right.nStation, m_nEnd},
                               {left.nFirst, left.nSecond, right.nFirst, right.nSecond}));
            }
        }
        KeepBest(m_bestByPair);
    });
}

// Plans with the same stations and the same stops and seconds on every leg
// are one entry; a band holds them sorted, so an entry's plans stand
// together.
class CEntryMaker {
public:
    CEntryMaker(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table,
                const CPlanGeography& geography, int nStart, int nEnd)
        : m_index(index), m_table(table), m_geography(geography), m_paths(index, shapes, geography, nStart, nEnd),
          m_nStart(nStart), m_nEnd(nEnd) {}

    CPlanEntry Make(const CFoundPlan* first, const CFoundPlan* last) {
        CPlanEntry entry;
        entry.nStops = first->nTotal;
        entry.nChanges = first->Changes();
        entry.nWalk = first->nWalk;
        entry.nSeconds = first->nSeconds;
        entry.bTimed = m_geography.IsOn();
        int at = m_nStart;
        std::vector<int> routes;
        for (int leg = 0; leg < first->nLegs; ++leg) {
            routes.clear();
            for (const CFoundPlan* plan = first; plan != last; ++plan) routes.push_back(plan->routes[At(leg)]);
            std::sort(routes.begin(), routes.end());
            routes.erase(std::unique(routes.begin(), routes.end()), routes.end());
            CPlanLeg planLeg;
            for (int route : routes) planLeg.routes.push_back(RouteName(m_table, route));
            const int from = first->Boarding(leg), to = first->Alighting(leg);
            planLeg.strFrom = m_index.StopName(from);
            planLeg.strTo = m_index.StopName(to);
            planLeg.nStops = first->stops[At(leg)];
            planLeg.nSeconds = first->seconds[At(leg)];
            if (from != at) planLeg.walkBefore = Walk(at, from);
            for (int station : m_paths.Stations(routes.front(), m_paths.Find(routes.front(), from, to))) {
                planLeg.path.push_back(Station(station));
            }
            entry.legs.push_back(std::move(planLeg));
            at = to;
        }
        if (at != m_nEnd) entry.walkAfter = Walk(at, m_nEnd);
        return entry;
    }

private:
    CPlanStation Station(int nStop) const {
        CPlanStation station;
        station.strName = m_index.StopName(nStop);
        if (const std::optional<CGeoPoint>& location = m_geography.Location(nStop)) {
            station.bLocated = true;
            station.dLatitude = location->latitude;
            station.dLongitude = location->longitude;
        }
        return station;
    }
    CPlanWalk Walk(int nFrom, int nTo) const {
        CPlanWalk walk;
        walk.from = Station(nFrom);
        walk.to = Station(nTo);
        walk.nMetres = m_geography.Metres(nFrom, nTo);
        walk.nSeconds = CPlanGeography::WalkSeconds(walk.nMetres);
        return walk;
    }

    const CRouteIndex& m_index;
    const CRouteTable& m_table;
    const CPlanGeography& m_geography;
    CLegPaths m_paths;
    const int m_nStart;
    const int m_nEnd;
};

// Walks the order band by band: writes the entries shown to the sink and
// counts the rest. The first band, which the caller has found, also counts
// the plans by their leading key (found_plan.h); each later band then takes
// the range of leading keys that holds about as many plans as it may keep,
// so that every plan is sorted in one band only, and the search runs once a
// band. The walk knows nothing of levels: an order over plans of several
// levels would feed each band from all of them.
class CBandWalk {
public:
    CBandWalk(const CPlanKeys& keys, CEntryMaker& entries, int nShown, const CPlanBands& bands, CPlanSink& sink)
        : m_keys(keys), m_entries(entries), m_nShown(nShown), m_bands(bands), m_sink(sink),
          m_nWrittenBand(FirstBandKeys(nShown, bands)) {}

    // With entries left out, the first band also counts a quarter of a
    // counted band's keys (its pile, unbounded by the counts of leading
    // keys that later bands have, may grow to twice them), so that most
    // answers take one run.
    CPlanBand FirstBand() {
        const std::size_t keys = m_nShown > 0 ? std::max(m_nWrittenBand, m_bands.nCounted / 4) : m_nWrittenBand;
        return CPlanBand(m_keys, CBandBounds(), keys, m_nWrittenBand, &m_leads);
    }

    // Writes or counts the band's entries; false when it was the last band.
    bool Take(const CPlanBand& band) {
        const std::vector<CFoundPlan>& plans = band.Plans();
        for (std::size_t first = 0; first < plans.size();) {
            std::size_t last = first + 1;
            while (last < plans.size() && SameEntry(plans[first], plans[last])) ++last;
            if (IsWriting()) {
                m_sink.Entry(++m_nWritten, m_entries.Make(plans.data() + first, plans.data() + last));
            } else {
                ++m_nMore;
            }
            first = last;
        }
        m_next = CBandBounds();
        if (band.Overflowed()) {
            m_next.nLeastLead = m_keys.LeadingKey(plans.back());
            m_next.after = plans.back();
            return true;
        }
        const int most = band.Bounds().nMostLead;
        if (most >= static_cast<int>(m_leads.size()) - 1) return false;
        m_next.nLeastLead = most + 1;
        return true;
    }

    // The band to search for next.
    CPlanBand NextBand() {
        const bool writing = IsWriting();
        std::size_t keys = m_bands.nCounted;
        if (writing) {
            m_nWrittenBand = m_nShown > 0 ? static_cast<std::size_t>(m_nShown - m_nWritten) : 2 * m_nWrittenBand;
            keys = m_nWrittenBand;
        }
        std::size_t plans = 0;
        m_next.nMostLead = MostLeadWithin(m_next.nLeastLead, keys, plans);
        CPlanBand band(m_keys, m_next, keys, writing ? keys : 0);
        band.Expect(plans);
        return band;
    }

    int More() const { return m_nMore; }

private:
    static std::size_t FirstBandKeys(int nShown, const CPlanBands& bands) {
        return nShown > 0 ? static_cast<std::size_t>(nShown) : bands.nFirstWritten;
    }
    bool IsWriting() const { return m_nShown == 0 || m_nWritten < m_nShown; }
    // Within a band the plans are sorted, so equal keys stand together.
    bool SameEntry(const CFoundPlan& a, const CFoundPlan& b) const { return m_keys.Compare(a, b) == 0; }
    // The greatest leading key from nLeast on whose plans number nPlans or
    // fewer (nLeast itself however many it has), and that number.
    int MostLeadWithin(int nLeast, std::size_t nPlans, std::size_t& nFound) const {
        std::size_t lead = static_cast<std::size_t>(nLeast);
        nFound = m_leads[lead];
        while (lead + 1 < m_leads.size() && nFound + m_leads[lead + 1] <= nPlans) nFound += m_leads[++lead];
        return static_cast<int>(lead);
    }

    const CPlanKeys& m_keys;
    CEntryMaker& m_entries;
    const int m_nShown;
    const CPlanBands m_bands;
    CPlanSink& m_sink;
    int m_nWritten = 0;
    int m_nMore = 0;
    std::size_t m_nWrittenBand;   // the keys of the last band written
    std::vector<std::size_t> m_leads;   // the plans by their leading key
    CBandBounds m_next;
};

// Writes the entries band by band, the first band found already: each
// band runs the search for the levels that count, the fewest changes (k*)
// and, for the orders by time and by walking, one more within the limit.
template <typename Finder>
CPlanAnswer WalkBands(Finder& finder, CBandWalk& walk, std::optional<CPlanBand>& band, int nFewest, int nMost,
                      PlanOrder order, CPlanSink& sink) {
    CPlanAnswer answer;
    answer.bRanked = true;
    answer.order = order;
    answer.nChanges = band->Plans().front().Changes();
    sink.BeginEntries(answer.nChanges);
    while (walk.Take(*band)) {
        band.reset();   // before the next band takes its room
        band.emplace(walk.NextBand());
        for (int changes = nFewest; changes <= nMost; ++changes) finder.FindLevel(changes, *band);
        band->Finish();
    }
    answer.nMore = walk.More();
    sink.EndEntries(answer.nMore);
    return answer;
}

// Climbs the levels up to the limit, hasLevel(changes) telling whether
// one has a plan: the fewest changes of any plan, or -1.
template <typename HasLevel>
int FewestChanges(int nLimit, HasLevel&& hasLevel) {
    int found = -1;
    const auto level = [&](int changes) {
        return [&, changes] {
            if (hasLevel(changes)) found = changes;
        };
    };
    search_levels::ClimbLevels([&] { return found >= 0; }, nLimit, 0, level(0), level(1), level(2), level(3));
    return found;
}

CPlanAnswer NoPlan(PlanOrder order) {
    CPlanAnswer answer;
    answer.bRanked = true;
    answer.order = order;
    return answer;
}

}  // namespace

CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, const CPlanChoice& choice, CPlanSink& sink,
                        const CPlanBands& bands) {
    if (nStart == CRouteIndex::kNoStop || nEnd == CRouteIndex::kNoStop) return NoPlan(choice.order);
    CPlanGeography unlocated;
    const CPlanGeography* geography = choice.pGeography;
    if (geography == nullptr) {
        unlocated.Synchronize(index, table, CStationLocations(), 0, 0);
        geography = &unlocated;
    }
    const CPlanKeys keys(shapes, choice.order);
    CEntryMaker entries(index, shapes, table, *geography, nStart, nEnd);
    CBandWalk walk(keys, entries, nShown, bands, sink);
    std::optional<CPlanBand> band;
    if (choice.order == PlanOrder::changes && !geography->IsOn()) {
        // Stops alone: the search that meets halves in the middle. The
        // level that has plans is the first band.
        CPlanFinder finder(index, shapes, nStart, nEnd);
        const int fewest = FewestChanges(nLimit, [&](int changes) {
            band.emplace(walk.FirstBand());
            finder.FindLevel(changes, *band);
            band->Finish();
            return !band->Plans().empty();
        });
        if (fewest < 0) return NoPlan(choice.order);
        return WalkBands(finder, walk, band, fewest, fewest, choice.order, sink);
    }
    CWalkingPlanFinder finder(index, shapes, *geography, keys, nStart, nEnd);
    const int fewest = FewestChanges(nLimit, [&](int changes) { return finder.HasLevel(changes); });
    if (fewest < 0) return NoPlan(choice.order);
    const int most = choice.order == PlanOrder::changes ? fewest : std::min(nLimit, fewest + 1);
    band.emplace(walk.FirstBand());
    for (int changes = fewest; changes <= most; ++changes) finder.FindLevel(changes, *band);
    band->Finish();
    return WalkBands(finder, walk, band, fewest, most, choice.order, sink);
}

CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, CPlanSink& sink, const CPlanBands& bands) {
    return SearchPlans(index, shapes, table, nStart, nEnd, nLimit, nShown, CPlanChoice(), sink, bands);
}

CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, const CPlanChoice& choice, const CPlanBands& bands) {
    CPlanCollector collector;
    CPlanAnswer answer = SearchPlans(index, shapes, table, nStart, nEnd, nLimit, nShown, choice, collector, bands);
    answer.entries = collector.TakeEntries();
    return answer;
}

CPlanAnswer SearchPlans(const CRouteIndex& index, const CRouteShapes& shapes, const CRouteTable& table, int nStart,
                        int nEnd, int nLimit, int nShown, const CPlanBands& bands) {
    return SearchPlans(index, shapes, table, nStart, nEnd, nLimit, nShown, CPlanChoice(), bands);
}

}  // namespace ranked_plans
