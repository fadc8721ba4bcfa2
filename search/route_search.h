// CRouteSearch: the route table with the query texts, the transfer limit,
// the four search kinds and the query dispatch. The main dialog derives from
// it, so all of these are the dialog's members, and they build and run
// without any window (the command-line tool and the tests use it directly).
#pragma once

#include <vector>

#include "geo/station_locations.h"
#include "route/route_table.h"
#include "search/common/search_kinds.h"
#include "search/index/route_index.h"
#include "search/plans/plan_data.h"
#include "search/plans/plan_geography.h"
#include "search/plans/plan_sink.h"
#include "search/plans/plan_strategy.h"
#include "search/plans/route_shapes.h"

class CRouteSearch : public CRouteTable, public CSearchHost {
public:
    CRouteSearch() = default;

    // The texts of the two pickers and of the result box.
    CString m_strStart;
    CString m_strEnd;
    CString m_strResult;
    // The transfer limit, 0 to 3, and whether the limit dialog was confirmed
    // since the last query.
    int m_nMaxChgTime = 2;
    bool m_bMaxChgTimeChanged = false;
    // The ranked-plans mode: station-to-station queries are answered with
    // the best plans (fewest changes, then fewest stops) instead of the
    // ordinary lines, at most m_nPlanCount of them (0: all). Off by default.
    // Switching the mode sets m_bRankedPlansChanged, which makes the next
    // query search again even when its texts are the same.
    bool m_bRankedPlans = false;
    int m_nPlanCount = 10;
    bool m_bRankedPlansChanged = false;
    // The ranked plans' order and walking limit in metres (0 to
    // kMaxWalkMetres; walks need station locations). Whoever changes either
    // sets m_bRankedPlansChanged too.
    PlanOrder m_planOrder = PlanOrder::changes;
    int m_nWalkMetres = kDefaultWalkMetres;

    // The four search kinds: start text, end text (copies, markers
    // included), result text by reference. They take no lock of their own.
    void SearchStopToStop(CString strStart, CString strEnd, CString& strResult);
    void SearchRouteToRoute(CString strStart, CString strEnd, CString& strResult);
    void SearchStopToRoute(CString strStart, CString strEnd, CString& strResult);
    void SearchRouteToStop(CString strStart, CString strEnd, CString& strResult);

    // Which engine the four kinds use. Both write the same text byte for
    // byte; the plain scans stay as the reference the indexed engine is
    // checked against (tests, fuzzing, benchmarks).
    enum class SearchEngine { indexed, plain };
    void SetSearchEngine(SearchEngine engine) { m_engine = engine; }
    SearchEngine GetSearchEngine() const { return m_engine; }

    // Index of the first "$" of a text, stepping by whole characters; -1.
    static int FindRouteMarker(const CString& strText);

    // The part of Show between the two data exchanges: given the texts of
    // the previous query, decides whether the query changed and, if so,
    // answers it (AnswerChangedQuery); clears m_bMaxChgTimeChanged and
    // m_bRankedPlansChanged either way. A query changed when a text did,
    // when the limit was confirmed or the ranked mode switched,
    // or when the table has changed since the last answer (a load went on,
    // another file was opened), which the same texts may answer otherwise.
    // Show only adds the buttons and the data exchange around it.
    void AnswerQuery(const CString& strOldStart, const CString& strOldEnd);

    // Answers m_strStart and m_strEnd into m_strResult as a changed query
    // does: empties the result, runs the kind the markers select (none when
    // a "$" stands anywhere but first; the ranked search for two stations in
    // the ranked mode) and puts the no-result message in place of an empty
    // answer. Holds the table's lock for the whole search, so a running
    // loader waits at its next append.
    void AnswerChangedQuery();

    // The stations' locations, from the data file's coordinates file: set by
    // whoever loads the table once the load is complete, and held for that
    // table only, so emptying the table (another file opened) drops them.
    // A change of locations makes the next query search again. Without a
    // usable coordinates file no station has a location (IsOn() is false).
    void SetStationLocations(CStationLocations locations);
    const CStationLocations& GetStationLocations() const;

    // The ranked plans of the last changed query as data, for writers other
    // than the result text; bRanked is false when the ranked search did not
    // answer it (the mode is off, a route at either end, a message).
    const CPlanAnswer& GetPlanAnswer() const { return m_planAnswer; }

    // With a sink, a ranked answer's entries go to it as they are found
    // (search/plans/plan_sink.h) and are neither collected nor put in
    // m_strResult, which then holds the no-result message; GetPlanAnswer()
    // tells such an answer by its changes (0 or more). nullptr: collect
    // them, as the window does. The sink must outlive its use.
    void SetPlanSink(ranked_plans::CPlanSink* pSink) { m_pPlanSink = pSink; }

    // Reports that memory ran out ("内存不足", caption "系统错误"); the
    // dialog shows the message box. The loader's owner hook of the same
    // name and signature is the same function in the dialog.
    virtual void ReportOutOfMemory() {}

protected:
    // Obtains a search's working list with room for nCapacity route indices;
    // false when it cannot. Tests override it to drive the out-of-memory path.
    virtual bool ObtainWorkingList(std::vector<int>& list, int nCapacity);
    // The index as the searches left it: tests check what a failure kept.
    const CRouteIndex& GetRouteIndex() const { return m_routeIndex; }

private:
    void RunSearchKind(int nStartMarker, int nEndMarker);
    // Whether the table differs from the one the last answer read; false
    // before the first answer.
    bool TableChangedSinceAnswer() const;

    // The ranked search for two station names, with the input checks and
    // the working lists of the ordinary station-to-station search.
    void AnswerRankedPlans();
    // Runs a search over the index; reports memory running out as the
    // indexed searches do (route_search.cpp).
    template <typename Search>
    void RunIndexed(Search&& search, CString& strResult);
    template <typename PlainKind, typename IndexedKind>
    void RunKind(PlainKind plainKind, IndexedKind indexedKind, const CString& strStart, const CString& strEnd,
                 CString& strResult);

    SearchEngine m_engine = SearchEngine::indexed;
    // The table as the last answer read it.
    bool m_bAnswered = false;
    unsigned long m_nAnsweredGeneration = 0;
    int m_nAnsweredRouteCount = 0;
    unsigned long m_nAnsweredLocationsSerial = 0;
    // The locations and the table's generation they belong to; the serial
    // counts every change of them.
    CStationLocations m_stationLocations;
    CStationLocations m_noLocations;
    unsigned long m_nLocationsGeneration = 0;
    unsigned long m_nLocationsSerial = 0;
    // Derived from the table and brought up to date at the start of every
    // indexed search, under the table's lock.
    CRouteIndex m_routeIndex;
    // Beside the index and kept up to date after it: what the ranked search
    // knows of the routes' directions and loops.
    CRouteShapes m_routeShapes;
    CPlanGeography m_planGeography;
    CPlanAnswer m_planAnswer;
    ranked_plans::CPlanSink* m_pPlanSink = nullptr;

    // What the search kinds ask of their host.
    int SearchTransferLimit() const override { return m_nMaxChgTime; }
    bool SearchObtainWorkingList(std::vector<int>& list, int nCapacity) override {
        return ObtainWorkingList(list, nCapacity);
    }
    void SearchReportOutOfMemory() override { ReportOutOfMemory(); }
};
