// The query dispatch and the search kinds as members of the search class.
#include "search/route_search.h"

#include <new>

#include "framework/core/exceptions.h"

#include "search/common/query_input.h"
#include "search/indexed/indexed_search.h"
#include "search/plain/plain_common.h"
#include "search/plans/plan_search.h"
#include "search/plans/plan_text.h"

// Answers with the indexed engine unless the plain scans are asked for. The
// indexed engine needs memory for its index and for what a query touches;
// when that runs out, the index is dropped (it is built again by the next
// search), nothing of the answer is kept and "内存不足" is reported: the
// plain scans would take minutes to hours on a table that large, so they
// are never tried instead. An answer refused for its size alone is reported
// alike, but the index stays: memory did not run out, and the next query
// would only build the same index again.
template <typename Search>
void CRouteSearch::RunIndexed(Search&& search, CString& strResult) {
    const CString strBefore = strResult;
    try {
        search();
    } catch (const CTextTooLongException&) {
        strResult = strBefore;
        ReportOutOfMemory();
    } catch (const std::bad_alloc&) {
        m_routeIndex = CRouteIndex();
        m_routeShapes = CRouteShapes();
        strResult = strBefore;
        ReportOutOfMemory();
    }
}

template <typename PlainKind, typename IndexedKind>
void CRouteSearch::RunKind(PlainKind plainKind, IndexedKind indexedKind, const CString& strStart,
                           const CString& strEnd, CString& strResult) {
    if (m_engine == SearchEngine::plain) {
        plainKind(*this, *this, strStart, strEnd, strResult);
        return;
    }
    RunIndexed([&] { indexedKind(m_routeIndex, *this, *this, strStart, strEnd, strResult); }, strResult);
}

void CRouteSearch::SearchStopToStop(CString strStart, CString strEnd, CString& strResult) {
    RunKind(plain_search::SearchStopToStop, indexed_search::SearchStopToStop, strStart, strEnd, strResult);
}

void CRouteSearch::SearchRouteToRoute(CString strStart, CString strEnd, CString& strResult) {
    RunKind(plain_search::SearchRouteToRoute, indexed_search::SearchRouteToRoute, strStart, strEnd, strResult);
}

void CRouteSearch::SearchStopToRoute(CString strStart, CString strEnd, CString& strResult) {
    RunKind(plain_search::SearchStopToRoute, indexed_search::SearchStopToRoute, strStart, strEnd, strResult);
}

void CRouteSearch::SearchRouteToStop(CString strStart, CString strEnd, CString& strResult) {
    RunKind(plain_search::SearchRouteToStop, indexed_search::SearchRouteToStop, strStart, strEnd, strResult);
}

int CRouteSearch::FindRouteMarker(const CString& strText) {
    // CString::Find steps by whole characters, so the trail byte of a
    // two-byte character is never taken for the marker.
    return strText.Find(kRouteMarker);
}

void CRouteSearch::AnswerQuery(const CString& strOldStart, const CString& strOldEnd) {
    const bool bChanged = strOldStart != m_strStart || strOldEnd != m_strEnd || m_bMaxChgTimeChanged ||
                          m_bRankedPlansChanged || TableChangedSinceAnswer();
    if (bChanged) AnswerChangedQuery();
    m_bMaxChgTimeChanged = false;
    m_bRankedPlansChanged = false;
}

// Under the lock: a loader may be appending meanwhile. The generation tells
// a table emptied and loaded anew to the same count.
bool CRouteSearch::TableChangedSinceAnswer() const {
    CRouteTableLock lock(GetTableLock());
    return m_bAnswered && (GetGeneration() != m_nAnsweredGeneration || GetRouteCount() != m_nAnsweredRouteCount ||
                           m_nLocationsSerial != m_nAnsweredLocationsSerial);
}

void CRouteSearch::SetStationLocations(CStationLocations locations) {
    CRouteTableLock lock(GetTableLock());
    m_stationLocations = std::move(locations);
    m_nLocationsGeneration = GetGeneration();
    ++m_nLocationsSerial;
}

const CStationLocations& CRouteSearch::GetStationLocations() const {
    return m_nLocationsGeneration == GetGeneration() ? m_stationLocations : m_noLocations;
}

void CRouteSearch::AnswerChangedQuery() {
    CRouteTableLock lock(GetTableLock());
    m_bAnswered = true;
    m_nAnsweredGeneration = GetGeneration();
    m_nAnsweredRouteCount = GetRouteCount();
    m_nAnsweredLocationsSerial = m_nLocationsSerial;
    m_strResult.Empty();
    m_planAnswer = CPlanAnswer();
    const int nStartMarker = FindRouteMarker(m_strStart), nEndMarker = FindRouteMarker(m_strEnd);
    if (m_bRankedPlans && nStartMarker == -1 && nEndMarker == -1) {
        AnswerRankedPlans();
    } else {
        RunSearchKind(nStartMarker, nEndMarker);
    }
    // Also when no kind fitted the texts.
    if (m_strResult.IsEmpty()) m_strResult = kMsgNoRoute;
}

void CRouteSearch::RunSearchKind(int nStartMarker, int nEndMarker) {
    // -1: no marker, a station; 0: a leading marker, a route. A marker
    // anywhere else names neither, and no kind runs.
    if (nStartMarker == -1 && nEndMarker == -1) {
        SearchStopToStop(m_strStart, m_strEnd, m_strResult);
    } else if (nStartMarker == 0 && nEndMarker == 0) {
        SearchRouteToRoute(m_strStart, m_strEnd, m_strResult);
    } else if (nStartMarker == -1 && nEndMarker == 0) {
        SearchStopToRoute(m_strStart, m_strEnd, m_strResult);
    } else if (nStartMarker == 0 && nEndMarker == -1) {
        SearchRouteToStop(m_strStart, m_strEnd, m_strResult);
    }
}

// The checks and the working lists come first, in the order of the ordinary
// search, so that a message or a refused list reads the same in either mode.
void CRouteSearch::AnswerRankedPlans() {
    if (!query_input::AcceptStations(m_strStart, m_strEnd, m_strResult)) return;
    std::vector<int> startRoutes, endRoutes;
    const bool bStartObtained = ObtainWorkingList(startRoutes, GetRouteCount());
    const bool bEndObtained = ObtainWorkingList(endRoutes, GetRouteCount());
    if (!bStartObtained || !bEndObtained) {
        ReportOutOfMemory();
        return;
    }
    RunIndexed([&] {
        m_routeIndex.Synchronize(*this);
        m_routeShapes.Synchronize(m_routeIndex, *this);
        m_planGeography.Synchronize(m_routeIndex, *this, GetStationLocations(),
                                    m_nLocationsGeneration == GetGeneration() ? m_nLocationsSerial : 0,
                                    m_nWalkMetres);
        const int nStart = m_routeIndex.FindStop(m_strStart), nEnd = m_routeIndex.FindStop(m_strEnd);
        const ranked_plans::CPlanChoice choice{m_planOrder, &m_planGeography};
        if (m_pPlanSink != nullptr) {
            m_planAnswer = ranked_plans::SearchPlans(m_routeIndex, m_routeShapes, *this, nStart, nEnd, m_nMaxChgTime,
                                                     m_nPlanCount, choice, *m_pPlanSink);
            return;
        }
        CPlanAnswer answer = ranked_plans::SearchPlans(m_routeIndex, m_routeShapes, *this, nStart, nEnd,
                                                       m_nMaxChgTime, m_nPlanCount, choice);
        m_strResult = ranked_plans::PlanText(answer);
        m_planAnswer = std::move(answer);
    }, m_strResult);
}

bool CRouteSearch::ObtainWorkingList(std::vector<int>& list, int nCapacity) {
    try {
        list.clear();
        list.reserve(static_cast<std::size_t>(nCapacity));
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
