// The share of an import's input read: told only as it grows, held below
// 100 until the import has finished, and 100 then.
#include <gtest/gtest.h>

#include <vector>

#include "import/common/import_progress.h"

namespace {

struct ProgressCase {
    const char* what;
    std::uint64_t total;
    std::uint64_t chunk;
    std::uint64_t chunks;
    std::vector<int> heard;  // before Finish
};

TEST(ImportProgressTest, TellsEachNewPercentageOnce) {
    const ProgressCase cases[] = {
        {"a byte at a time", 4, 1, 4, {25, 50, 75, 99}},
        {"reads smaller than a percent", 1000, 3, 10, {0, 1, 2, 3}},
        {"one read of everything", 7, 7, 1, {99}},
        {"reading past the total (a table read twice)", 10, 6, 4, {60, 99}},
        {"no total known", 0, 5, 3, {}},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> heard;
        CImportProgress progress([&heard](int percent) { heard.push_back(percent); });
        progress.AddTotal(c.total);
        for (std::uint64_t i = 0; i < c.chunks; ++i) progress.Consume(c.chunk);
        EXPECT_EQ(heard, c.heard);
        progress.Finish();
        progress.Finish();
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), 100);
        EXPECT_EQ(heard.size(), c.heard.size() + 1) << "100 told twice";
    }
}

TEST(ImportProgressTest, AbsentProgressAndAbsentDisplayAreHarmless) {
    ConsumeInput(nullptr, 10);
    CImportProgress quiet;
    quiet.AddTotal(10);
    quiet.Consume(5);
    quiet.Finish();
}

// Nothing is shown before the quiet time has passed, a second unless told.
TEST(ImportProgressTest, QuietStartEndsAfterItsTime) {
    EXPECT_EQ(CProgressQuietStart::kQuietTime, std::chrono::seconds(1));
    EXPECT_FALSE(CProgressQuietStart(std::chrono::hours(1)).IsOver());
    EXPECT_TRUE(CProgressQuietStart(std::chrono::milliseconds(0)).IsOver());
}

}  // namespace
