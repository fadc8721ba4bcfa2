// The query dispatch between Show's two data exchanges: where the route
// marker stands, which kind runs, the change test and the no-result message.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>

#include "tests/unit/search_test_host.h"

namespace {

const char* const kFiveRoutes =
    "1 甲 乙\n"
    "2 乙 丙\n"
    "3 丙 丁\n"
    "4 丁 戊\n"
    "5 乙 丙\n";

TEST(DispatchTest, TheRouteMarkerIsTheFirstDollarSteppingByWholeCharacters) {
    const struct {
        const char* text;
        int position;
    } cases[] = {
        {"", -1},      {"甲", -1},   {"$1", 0},   {"$$1", 0}, {"$1$2", 0},
        {"1$", 1},     {"甲$", 2},   {"甲$乙$", 2},
        // A lead byte takes the byte after it, even a "$", into its character.
        {"\x81$", -1}, {"\x81$$", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(CRouteSearch::FindRouteMarker(c.text), c.position) << c.text;
}

TEST(DispatchTest, TheMarkersChooseTheKindAndAnEmptyAnswerBecomesTheNoResultMessage) {
    const struct {
        const char* start;
        const char* end;
        int limit;
        std::string expected;
    } cases[] = {
        {"甲", "丙", 2, Lines({"1 路到 乙 转 5 路可达", "1 路到 乙 转 2 路可达"})},
        {"$1", "$3", 2, Lines({"在 乙 转 2 路到 丙 再转", "在 乙 转 5 路到 丙 再转"})},
        {"甲", "$2", 2, Lines({"在本站乘坐 1 路到 乙 站转乘 2 路"})},
        {"$2", "甲", 2, Lines({"乘本路车到 乙 站转乘 1 路可达"})},
        // A kind that writes nothing, and texts that fit no kind.
        {"甲", "戊", 2, "无法查到合适的路线！"},
        {"1$", "乙", 2, "无法查到合适的路线！"},
        {"甲", "乙$", 2, "无法查到合适的路线！"},
        {"$1", "4$", 2, "无法查到合适的路线！"},
        {"1$", "$4", 2, "无法查到合适的路线！"},
        // A leading marker decides even with another "$" later: a route.
        {"$1$", "$4", 2, "输入的线路号错误！"},
        // Empty texts are stations, so the marker of the other text picks
        // the kind that answers.
        {"", "乙", 2, "请先输入起点、终点站名或线路！"},
        {"甲", "", 2, "请先输入起点、终点站名或线路！"},
        {"", "", 2, "请先输入起点、终点站名或线路！"},
        {"", "$1", 2, "请先输入起点、终点站名或线路！"},
        {"$1", "", 2, "请先输入起点、终点站名或线路！"},
        // A trailing blank makes another station.
        {"甲 ", "乙", 2, "无法查到合适的路线！"},
    };
    for (const auto& c : cases) {
        TestSearch search(kFiveRoutes);
        search.m_nMaxChgTime = c.limit;
        search.m_strStart = c.start;
        search.m_strEnd = c.end;
        search.m_strResult = "上次的结果";
        search.AnswerQuery("旧起点", "旧终点");
        EXPECT_EQ(search.m_strResult.Bytes(), c.expected) << "[" << c.start << "] -> [" << c.end << "]";
        EXPECT_EQ(search.m_strStart, c.start);
        EXPECT_EQ(search.m_strEnd, c.end);
    }
}

TEST(DispatchTest, OnlyAChangedQueryRunsAndTheLimitFlagIsClearedEitherWay) {
    const struct {
        const char* oldStart;
        const char* oldEnd;
        bool limitConfirmed;
        const char* start;
        const char* end;
        bool runs;
    } cases[] = {
        {"甲", "乙", false, "甲", "乙", false},
        {"", "", false, "", "", false},  // after Clear, with empty pickers
        {"甲", "乙", true, "甲", "乙", true},
        {"", "", true, "", "", true},
        {"丙", "乙", false, "甲", "乙", true},
        {"甲", "丙", false, "甲", "乙", true},
        {"甲", "乙", false, "甲 ", "乙", true},
    };
    for (const auto& c : cases) {
        TestSearch search(kFiveRoutes);
        search.m_bMaxChgTimeChanged = c.limitConfirmed;
        search.m_strStart = c.start;
        search.m_strEnd = c.end;
        search.m_strResult = "上次的结果";
        search.AnswerQuery(c.oldStart, c.oldEnd);
        EXPECT_EQ(search.m_strResult != "上次的结果", c.runs) << "[" << c.start << "] -> [" << c.end << "]";
        EXPECT_FALSE(search.m_bMaxChgTimeChanged);
    }
}

TEST(DispatchTest, ConfirmingTheLimitAnswersTheSameTextsUnderTheNewLimit) {
    TestSearch search(kFiveRoutes);
    search.m_strStart = "甲";
    search.m_strEnd = "戊";
    search.AnswerQuery("", "");
    EXPECT_EQ(search.m_strResult, "无法查到合适的路线！");
    search.m_nMaxChgTime = 3;
    search.m_bMaxChgTimeChanged = true;
    search.AnswerQuery("甲", "戊");
    EXPECT_EQ(search.m_strResult.Bytes(), Lines({"1 路到 乙 转 5 路到 丙 转 3 路到 丁 再转 4 路可达",
                                                 "1 路到 乙 转 2 路到 丙 转 3 路到 丁 再转 4 路可达"}));
}

// The same texts are answered again once the table has changed since the
// last answer: more routes loaded, or the table emptied and loaded anew (to
// the same count). Without an answer yet, or with the table as it was, the
// change test is the texts' and the limit's alone.
TEST(DispatchTest, TheSameQueryIsAnsweredAgainWhenTheTableChangedSinceTheLastAnswer) {
    TestSearch search("1 甲 乙\n");
    search.m_strStart = "乙";
    search.m_strEnd = "丙";
    search.m_strResult = "上次的结果";
    search.AnswerQuery("乙", "丙");
    EXPECT_EQ(search.m_strResult, "上次的结果") << "no answer yet: nothing to refresh";

    search.AnswerQuery("", "");
    EXPECT_EQ(search.m_strResult, "无法查到合适的路线！");
    search.AddRoutes("2 乙 丙\n");
    search.AnswerQuery("乙", "丙");
    EXPECT_EQ(search.m_strResult.Bytes(), Lines({"2 路可直达"})) << "a route was loaded since the answer";

    search.m_strResult = "上次的结果";
    search.AnswerQuery("乙", "丙");
    EXPECT_EQ(search.m_strResult, "上次的结果") << "the table has not changed since";

    search.DeleteAllRoutes();
    search.AddRoutes("1 甲 乙\n3 乙 丙\n");
    search.AnswerQuery("乙", "丙");
    EXPECT_EQ(search.m_strResult.Bytes(), Lines({"3 路可直达"})) << "emptied and loaded anew to the same count";
}

// Reports out of memory while checking that the search holds the table.
class LockProbingSearch : public TestSearch {
public:
    using TestSearch::TestSearch;
    void ReportOutOfMemory() override {
        TestSearch::ReportOutOfMemory();
        m_bTableWasLocked = !LockIsFreeToAnotherThread();
    }
    // Asked from another thread, as the loader would ask.
    bool LockIsFreeToAnotherThread() {
        bool bFree = false;
        std::thread probe([&] {
            std::unique_lock<std::mutex> lock(GetTableLock(), std::try_to_lock);
            bFree = lock.owns_lock();
        });
        probe.join();
        return bFree;
    }
    bool m_bTableWasLocked = false;
};

TEST(DispatchTest, AWorkingListThatCannotBeObtainedEndsWithTheNoResultMessage) {
    for (const char* end : {"乙", "$1"}) {
        LockProbingSearch search(kFiveRoutes);
        search.m_nRefuseRequest = 0;
        search.m_strStart = "甲";
        search.m_strEnd = end;
        search.AnswerQuery("", "");
        EXPECT_EQ(search.m_strResult, "无法查到合适的路线！") << end;
        EXPECT_EQ(search.m_nOutOfMemoryReports, 1) << end;
        EXPECT_TRUE(search.m_bTableWasLocked) << "the search must hold the table against the loader";
        EXPECT_TRUE(search.LockIsFreeToAnotherThread()) << "the table must be free again after the query";
    }
}

// Memory that runs out inside the indexed engine, the way the class
// library's allocator fails there: the first request for room throws
// Failure (memory running out, or an answer refused for its size).
template <typename Failure = CMemoryException>
class IndexOutOfMemorySearch : public LockProbingSearch {
public:
    using LockProbingSearch::LockProbingSearch;
    using LockProbingSearch::GetRouteIndex;
    int m_nThrowsLeft = 1;

protected:
    bool ObtainWorkingList(std::vector<int>& list, int nCapacity) override {
        if (m_nThrowsLeft > 0) {
            --m_nThrowsLeft;
            throw Failure();
        }
        return LockProbingSearch::ObtainWorkingList(list, nCapacity);
    }
};

TEST(DispatchTest, MemoryRunningOutInTheEngineIsReportedWithoutTryingThePlainScans) {
    for (const char* end : {"乙", "$1"}) {
        IndexOutOfMemorySearch<> search(kFiveRoutes);
        search.m_strStart = "甲";
        search.m_strEnd = end;
        search.AnswerQuery("", "");
        EXPECT_EQ(search.m_strResult, "无法查到合适的路线！") << end;
        EXPECT_EQ(search.m_nOutOfMemoryReports, 1) << end;
        EXPECT_TRUE(search.m_bTableWasLocked) << "reported while the search holds the table";
        EXPECT_TRUE(search.m_requestedCapacities.empty()) << "no second search by the plain scans";
        EXPECT_TRUE(search.LockIsFreeToAnotherThread());

        // The next query builds the index again and answers.
        search.m_strStart = "乙";
        search.m_strEnd = "丙";
        search.AnswerQuery("甲", end);
        EXPECT_EQ(search.m_strResult, "5 路可直达\r\n2 路可直达\r\n") << end;
        EXPECT_EQ(search.m_nOutOfMemoryReports, 1) << end;
    }
}

// An answer past the most a text can hold is refused as memory running
// out is, but the index stays for the next query: nothing ran out.
template <typename Failure>
int RoutesIndexedAfterAFailedQuery(const char* end) {
    IndexOutOfMemorySearch<Failure> search(kFiveRoutes);
    search.m_nThrowsLeft = 0;
    search.m_strStart = "乙";
    search.m_strEnd = "丙";
    search.AnswerQuery("", "");
    EXPECT_EQ(search.GetRouteIndex().GetRouteCount(), 5) << "the first query builds the index";

    search.m_nThrowsLeft = 1;
    search.m_strStart = "甲";
    search.m_strEnd = end;
    search.AnswerQuery("乙", "丙");
    EXPECT_EQ(search.m_strResult, "无法查到合适的路线！") << end;
    EXPECT_EQ(search.m_nOutOfMemoryReports, 1) << end;
    const int nIndexed = search.GetRouteIndex().GetRouteCount();

    search.m_strStart = "乙";
    search.m_strEnd = "丙";
    search.AnswerQuery("甲", end);
    EXPECT_EQ(search.m_strResult, "5 路可直达\r\n2 路可直达\r\n") << end;
    return nIndexed;
}

TEST(DispatchTest, AnAnswerRefusedForItsSizeKeepsTheIndex) {
    for (const char* end : {"乙", "$1"}) {
        EXPECT_EQ(RoutesIndexedAfterAFailedQuery<CTextTooLongException>(end), 5) << end << ": refused, index kept";
        EXPECT_EQ(RoutesIndexedAfterAFailedQuery<CMemoryException>(end), 0) << end << ": out of memory, index dropped";
    }
}

}  // namespace
