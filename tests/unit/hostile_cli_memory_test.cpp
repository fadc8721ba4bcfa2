// kelvaro-query when memory runs out in the middle of a query, where the
// class library's out-of-memory exception passes through the searches (an
// index or an answer that cannot grow): the tool must say so and end in
// order, not abort with an uncaught exception.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/query_runner.h"
#include "route/recording_loader_owner.h"

namespace {

// Every request for room inside a search fails the way the class library's
// allocator fails.
class MemoryStarvedSearch : public CCliSearch {
protected:
    bool ObtainWorkingList(std::vector<int>&, int) override { throw CMemoryException(); }
};

TEST(HostileCliMemoryTest, RunningOutOfMemoryInAQueryIsReportedNotFatal) {
    MemoryStarvedSearch search;
    CRecordingLoaderOwner owner(search);
    owner.Load(CString(KELVARO_SOURCE_DIR "/tests/fixtures/five_routes.txt"));
    ASSERT_EQ(search.GetRouteCount(), 5);

    const CQueryCodec raw(true, "GBK", "UTF-8");
    std::ostringstream out, err;
    CQueryRunner runner(search, raw, out, err);
    EXPECT_NO_THROW(runner.AnswerOne("甲", "戊")) << "the exception ends the tool with an abort";
    EXPECT_NE(err.str().find("内存不足"), std::string::npos) << "error output: " << err.str();
}

}  // namespace
