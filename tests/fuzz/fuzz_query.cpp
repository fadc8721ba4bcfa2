// Fuzz target: a route table read from fuzzed bytes, two fuzzed query texts
// and a transfer limit, answered through the query dispatch as Show answers
// them; then every search kind is run on the same texts by the plain scans
// and by the indexed engine, which must agree byte for byte. Input layout:
// one byte (low two bits: the limit; the rest: how many routes the index
// takes in before the others are appended), the start text up to a NUL, the
// end text up to the next NUL, then the data file. (The pickers' texts come
// from window controls, which cannot hold a NUL.)
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "search/indexed/indexed_search.h"
#include "search/route_search.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The three-change level grows with the fourth power of the table in the
// worst case; small tables reach every path and keep each input fast.
constexpr int kMaxRoutes = 8;
constexpr int kMaxStationEntries = 48;

struct QueryInput {
    int limit = 0;
    int routesBeforeAppend = 0;
    std::string start;
    std::string end;
    std::string dataFile;
};

QueryInput SplitInput(const std::string& bytes) {
    QueryInput input;
    if (bytes.empty()) return input;
    input.limit = static_cast<unsigned char>(bytes[0]) & 3;
    input.routesBeforeAppend = static_cast<unsigned char>(bytes[0]) >> 2;
    std::size_t pos = 1;
    const auto takeText = [&](std::string& text) {
        const std::size_t stop = std::min(bytes.find('\0', pos), bytes.size());
        text = bytes.substr(pos, stop - pos);
        pos = std::min(stop + 1, bytes.size());
    };
    takeText(input.start);
    takeText(input.end);
    input.dataFile = bytes.substr(pos);
    return input;
}

bool TableIsSmall(const CRouteTable& table) {
    if (table.GetRouteCount() > kMaxRoutes) return false;
    int entries = 0;
    for (int i = 0; i < table.GetRouteCount(); ++i) entries += table.GetRoute(i)->m_arrStops.GetSize();
    return entries <= kMaxStationEntries;
}

bool IsMessage(const CString& text) {
    for (const char* message : {kMsgEnterStartAndEnd, kMsgSameStation, kMsgSameRoute, kMsgUnknownRoute, kMsgNoRoute}) {
        if (text == message) return true;
    }
    return false;
}

bool EndsWithLineEnd(const CString& text) {
    const std::string& bytes = text.Bytes();
    return bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\r\n") == 0;
}

// A "$" that is not the first character: no search kind fits the text.
bool HasMisplacedMarker(const CString& text) { return CRouteSearch::FindRouteMarker(text) > 0; }

void CheckAnswer(CRouteSearch& search, const std::vector<std::string>& tableBefore) {
    const CString& result = search.m_strResult;
    FUZZ_CHECK(!result.IsEmpty(), "empty result");
    FUZZ_CHECK(result.Bytes().find('\0') == std::string::npos, "NUL in the result");
    FUZZ_CHECK(IsMessage(result) || EndsWithLineEnd(result), "result is neither a message nor answer lines");
    const bool anyEmpty = search.m_strStart.IsEmpty() || search.m_strEnd.IsEmpty();
    const bool noKind = HasMisplacedMarker(search.m_strStart) || HasMisplacedMarker(search.m_strEnd);
    if (noKind) FUZZ_CHECK(result == kMsgNoRoute, "a misplaced marker was answered");
    if (anyEmpty && !noKind) FUZZ_CHECK(result == kMsgEnterStartAndEnd, "an empty text was answered");
    FUZZ_CHECK(DescribeRoutes(search) == tableBefore, "the search changed the route table");
}

// Records the working lists a search asks for, so that the two engines can be
// held to asking alike.
class RecordingHost : public CSearchHost {
public:
    explicit RecordingHost(int nLimit) : m_nLimit(nLimit) {}
    int SearchTransferLimit() const override { return m_nLimit; }
    bool SearchObtainWorkingList(std::vector<int>& list, int nCapacity) override {
        m_requests.push_back(nCapacity);
        list.clear();
        list.reserve(static_cast<std::size_t>(nCapacity));
        return true;
    }
    void SearchReportOutOfMemory() override { ++m_nReports; }

    int m_nLimit;
    std::vector<int> m_requests;
    int m_nReports = 0;
};

using PlainKind = void (*)(CRouteTable&, CSearchHost&, CString, CString, CString&);
using IndexedKind = void (*)(CRouteIndex&, CRouteTable&, CSearchHost&, CString, CString, CString&);
struct Kind {
    const char* name;
    PlainKind plain;
    IndexedKind indexed;
};
const Kind kKinds[] = {
    {"stop to stop", plain_search::SearchStopToStop, indexed_search::SearchStopToStop},
    {"route to route", plain_search::SearchRouteToRoute, indexed_search::SearchRouteToRoute},
    {"stop to route", plain_search::SearchStopToRoute, indexed_search::SearchStopToRoute},
    {"route to stop", plain_search::SearchRouteToStop, indexed_search::SearchRouteToStop},
};

void AppendCopy(CRouteTable& table, const CRouteInfo& route) {
    auto copy = std::make_unique<CRouteInfo>();
    copy->m_strName = route.m_strName;
    for (int i = 0; i < route.m_arrStops.GetSize(); ++i) copy->m_arrStops.Add(route.m_arrStops.GetAt(i));
    table.AppendRoute(std::move(copy));
}

// Every kind on the texts, plain and indexed. The index first sees only the
// first routes and must take in the rest when they are appended, as it does
// while a file is still loading.
void CompareEngines(const CRouteTable& loaded, const QueryInput& input) {
    CRouteTable table;
    CRouteIndex index;
    const int routeCount = loaded.GetRouteCount();
    const int before = input.routesBeforeAppend % (routeCount + 1);
    for (int i = 0; i < before; ++i) AppendCopy(table, *loaded.GetRoute(i));
    RecordingHost warmUpHost(input.limit);
    CString warmUp;
    indexed_search::SearchStopToStop(index, table, warmUpHost, CString(input.start), CString(input.end), warmUp);
    for (int i = before; i < routeCount; ++i) AppendCopy(table, *loaded.GetRoute(i));

    for (const Kind& kind : kKinds) {
        RecordingHost plainHost(input.limit), indexedHost(input.limit);
        CString plainResult, indexedResult;
        kind.plain(table, plainHost, CString(input.start), CString(input.end), plainResult);
        kind.indexed(index, table, indexedHost, CString(input.start), CString(input.end), indexedResult);
        FUZZ_CHECK(plainResult == indexedResult, std::string(kind.name) + " differs:\nplain:\n" + plainResult.Bytes() +
                                                     "\nindexed:\n" + indexedResult.Bytes());
        FUZZ_CHECK(plainHost.m_requests == indexedHost.m_requests, std::string(kind.name) + ": other working lists");
        FUZZ_CHECK(plainHost.m_nReports == indexedHost.m_nReports, std::string(kind.name) + ": other reports");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QueryInput input = SplitInput(std::string(reinterpret_cast<const char*>(data), size));

    CRouteSearch search;
    CRecordingLoaderOwner owner(search);
    LoadFromMemory({input.dataFile, {}, memory_files::kNever}, owner);
    if (!TableIsSmall(search)) return -1;  // not worth keeping in the corpus
    const std::vector<std::string> tableBefore = DescribeRoutes(search);

    search.m_nMaxChgTime = input.limit;
    search.m_bMaxChgTimeChanged = true;  // a fresh query even when both texts are empty
    search.m_strStart = CString(input.start);
    search.m_strEnd = CString(input.end);
    search.AnswerQuery(CString(), CString());
    CheckAnswer(search, tableBefore);

    // Show again with nothing changed: no search, the same result.
    const CString firstResult = search.m_strResult;
    search.AnswerQuery(search.m_strStart, search.m_strEnd);
    FUZZ_CHECK(search.m_strResult == firstResult && !search.m_bMaxChgTimeChanged, "an unchanged query changed the result");

    CompareEngines(search, input);
    return 0;
}
