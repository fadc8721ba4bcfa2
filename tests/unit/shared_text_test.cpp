// Shared text: copies of a CString share one buffer until one of them
// changes; the string pool and the loader hand out one buffer per name; the
// counts hold when two threads copy and drop the same names.
#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "framework/core/arrays.h"
#include "framework/core/exceptions.h"
#include "framework/core/string_pool.h"
#include "framework/core/text.h"
#include "tests/unit/test_support.h"

namespace {

TEST(SharedTextTest, CopiesShareOneBufferUntilOneChanges) {
    const CString original(" 甲乙 ");
    struct Change {
        const char* name;
        void (*apply)(CString&);
        const char* expected;
    } changes[] = {
        {"append", [](CString& s) { s += "丙"; }, " 甲乙 丙"},
        {"trim right", [](CString& s) { s.TrimRight(); }, " 甲乙"},
        {"trim left", [](CString& s) { s.TrimLeft(); }, "甲乙 "},
        {"assign", [](CString& s) { s = "x"; }, "x"},
        {"empty", [](CString& s) { s.Empty(); }, ""},
        {"assign itself",
         [](CString& s) {
             const CString& same = s;  // a reference, as callers meet it
             s = same;
         },
         " 甲乙 "},
        {"set an element to itself",
         [](CString& s) {
             CStringArray array;
             array.Add(s);
             array.SetAt(0, array[0]);
             s = array[0];
         },
         " 甲乙 "},
    };
    for (const Change& change : changes) {
        CString copy = original;
        EXPECT_EQ(copy.GetString(), original.GetString()) << change.name << ": a copy shares the bytes";
        change.apply(copy);
        EXPECT_EQ(copy, change.expected) << change.name;
        EXPECT_EQ(original, " 甲乙 ") << change.name << ": the other holder keeps its text";
    }
}

TEST(SharedTextTest, AppendingPartsOfItselfAndPreallocating) {
    CString text("ab");
    text += text;
    EXPECT_EQ(text, "abab");
    text.Append(text.View().substr(1, 2));
    EXPECT_EQ(text, "ababba");
    text = text + text;
    EXPECT_EQ(text, "ababbaababba");

    CString grown;
    grown.Preallocate(1000);
    const char* buffer = grown.GetString();
    for (int i = 0; i < 100; ++i) grown += "0123456789";
    EXPECT_EQ(grown.GetLength(), 1000);
    EXPECT_EQ(grown.GetString(), buffer) << "appends within the room do not move the text";
    EXPECT_TRUE(CString().IsEmpty());
    EXPECT_EQ(CString("a", 0), "");

    // A length is an int: room for a longer text is refused as memory
    // running out, before anything is allocated, and the text stays.
    const std::size_t tooLong = static_cast<std::size_t>(std::numeric_limits<int>::max()) + 1;
    EXPECT_THROW(grown.Preallocate(tooLong), CMemoryException);
    EXPECT_EQ(grown.GetLength(), 1000);
}

TEST(SharedTextTest, ThePoolAndTheLoaderKeepOneBufferPerName) {
    CStringPool pool;
    const CString first = pool.Intern("站名");
    for (int i = 0; i < 1000; ++i) pool.Intern("其他" + std::to_string(i));
    EXPECT_EQ(pool.Intern(std::string("站名")).GetString(), first.GetString());
    EXPECT_NE(pool.Intern("站").GetString(), first.GetString());
    EXPECT_TRUE(pool.Intern("").IsEmpty());

    TestLoaderOwner owner;
    owner.LoadBytes("1 A B\n2 B A\n3 b\n");
    const CStringArray& one = owner.m_table.GetRoute(0)->m_arrStops;
    const CStringArray& two = owner.m_table.GetRoute(1)->m_arrStops;
    EXPECT_EQ(one.GetAt(0).GetString(), two.GetAt(1).GetString());
    EXPECT_EQ(one.GetAt(1).GetString(), two.GetAt(0).GetString());
    EXPECT_EQ(owner.m_table.GetRoute(2)->m_arrStops.GetAt(0), "b") << "letter case still counts";
}

// The loader thread and the UI thread copy and drop the same names.
TEST(SharedTextTest, ThreadsCopyAndDropTheSameNames) {
    std::vector<CString> names;
    for (int i = 0; i < 64; ++i) names.push_back(CString("name" + std::to_string(i)));
    auto churn = [&names] {
        for (int round = 0; round < 2000; ++round) {
            std::vector<CString> copies(names.begin(), names.end());
            CString joined;
            for (const CString& copy : copies) joined += copy;
            ASSERT_FALSE(joined.IsEmpty());
        }
    };
    std::thread other(churn);
    churn();
    other.join();
    for (int i = 0; i < 64; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i)], CString("name" + std::to_string(i)));
}

}  // namespace
