// The list mirror against a plain model of a sorted list control: entries
// inserted where the control would put them, searched from a start index
// with wrap-around, letter case ignored by the pickers' fold.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/core/list_mirror.h"
#include "route/letter_case.h"

namespace {

// The control's exact-match search written out plainly: a linear scan from
// the entry after the start, wrapping around.
int ScanLikeTheControl(const std::vector<CString>& entries, int nIndexStart, const CString& strText) {
    if (strText.IsEmpty()) return -1;
    const int nCount = static_cast<int>(entries.size());
    const int nFrom = (nIndexStart >= 0 && nIndexStart + 1 < nCount) ? nIndexStart + 1 : 0;
    const std::string key = letter_case::FoldKey(strText);
    for (int i = 0; i < nCount; ++i) {
        const int nIndex = (nFrom + i) % nCount;
        if (letter_case::FoldKey(entries[static_cast<std::size_t>(nIndex)]) == key) return nIndex;
    }
    return -1;
}

TEST(ListMirrorTest, FindsEachEntryAtTheIndexItWasInsertedAt) {
    CListMirror mirror(&letter_case::FoldKey);
    mirror.Insert(0, "B");
    mirror.Insert(0, "A");
    mirror.Insert(2, "C");
    mirror.Insert(1, "$12");
    EXPECT_EQ(mirror.GetCount(), 4);
    EXPECT_EQ(mirror.FindStringExact(-1, "A"), 0);
    EXPECT_EQ(mirror.FindStringExact(-1, "$12"), 1);
    EXPECT_EQ(mirror.FindStringExact(-1, "b"), 2);
    EXPECT_EQ(mirror.FindStringExact(0, "c"), 3);
    EXPECT_EQ(mirror.FindStringExact(-1, "D"), -1);
    EXPECT_EQ(mirror.FindStringExact(-1, ""), -1) << "the control never matches the empty text";
}

TEST(ListMirrorTest, EqualEntriesAnswerTheFirstAfterTheStartAndWrapAround) {
    CListMirror mirror(&letter_case::FoldKey);
    // Control order: $5, x, $5, y, $5
    const char* const inserts[][2] = {{"0", "$5"}, {"1", "x"}, {"2", "$5"}, {"3", "y"}, {"4", "$5"}};
    for (const auto& insert : inserts) mirror.Insert(std::stoi(insert[0]), insert[1]);
    struct Case { int nStart; int nExpected; } cases[] = {
        {-1, 0}, {0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 0}, {5, 0}, {-7, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(mirror.FindStringExact(c.nStart, "$5"), c.nExpected) << c.nStart;
}

TEST(ListMirrorTest, FailedAddsRecordNothingAndClearEmpties) {
    CListMirror mirror(&letter_case::FoldKey);
    mirror.Insert(-2, "A");   // the control's CB_ERRSPACE
    mirror.Insert(1, "B");    // beyond the end
    EXPECT_EQ(mirror.GetCount(), 0);
    mirror.Insert(0, "A");
    mirror.Clear();
    EXPECT_EQ(mirror.GetCount(), 0);
    EXPECT_EQ(mirror.FindStringExact(-1, "A"), -1);
    mirror.Insert(0, "a");
    EXPECT_EQ(mirror.FindStringExact(-1, "A"), 0);
}

// Thousands of inserts at random places, with many equal entries (case
// variants, repeated names, full-width capitals), each followed by searches
// from random start indices, compared with the plain scan.
TEST(ListMirrorTest, AgreesWithAPlainScanOverRandomInsertsAndSearches) {
    const std::vector<CString> names = {"A",    "a",      "Bc",        "bC",   "$12", "$12", "甲",
                                        "乙a",  "乙A",    "\xA3\xC1", "\xA3\xE1", "$", "x y", "\xB0\x41"};
    std::mt19937 random(20240613);
    CListMirror mirror(&letter_case::FoldKey);
    std::vector<CString> entries;
    for (int nStep = 0; nStep < 3000; ++nStep) {
        const CString& name = names[random() % names.size()];
        const int nIndex = static_cast<int>(random() % (entries.size() + 1));
        entries.insert(entries.begin() + nIndex, name);
        mirror.Insert(nIndex, name);
        for (int nSearch = 0; nSearch < 3; ++nSearch) {
            const CString& probe = names[random() % names.size()];
            const int nStart = static_cast<int>(random() % (entries.size() + 2)) - 1;
            ASSERT_EQ(mirror.FindStringExact(nStart, probe), ScanLikeTheControl(entries, nStart, probe))
                << "step " << nStep << ", start " << nStart << ", probe " << probe.GetString();
        }
    }
}

}  // namespace
