// A search class for the tests: builds its table from literals, counts the
// out-of-memory reports and can refuse a working list on request.
#pragma once

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "search/route_search.h"
#include "tests/unit/test_support.h"

class TestSearch : public CRouteSearch {
public:
    TestSearch() = default;
    // One route a line: the name, then the stations, single blanks between.
    explicit TestSearch(const std::string& routes) { AddRoutes(routes); }

    void AddRoutes(const std::string& routes) {
        std::istringstream lines(routes);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string name;
            words >> name;
            auto route = std::make_unique<CRouteInfo>();
            route->m_strName = CString(name);
            for (std::string stop; words >> stop;) route->m_arrStops.Add(CString(stop));
            AppendRoute(std::move(route));
        }
    }

    void ReportOutOfMemory() override { ++m_nOutOfMemoryReports; }

    int m_nOutOfMemoryReports = 0;
    // The request (counted from 0) that is refused; -1 refuses none.
    int m_nRefuseRequest = -1;
    std::vector<int> m_requestedCapacities;

protected:
    bool ObtainWorkingList(std::vector<int>& list, int nCapacity) override {
        const bool refuse = static_cast<int>(m_requestedCapacities.size()) == m_nRefuseRequest;
        m_requestedCapacities.push_back(nCapacity);
        return !refuse && CRouteSearch::ObtainWorkingList(list, nCapacity);
    }
};

// Answer lines as the searches write them: each followed by "\r\n".
inline std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}
