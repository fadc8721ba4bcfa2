// The combo box's mirror against the real control (the common controls the
// program's manifest asks for): for every class of text the pickers meet,
// the mirror's exact-match answer must be the control's, since the control's
// answer decides which stations the pickers list. Also the portable notion
// of letter case (the command-line tool's pickers) against the control.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/win32/api/wide_text.h"
#include "framework/win32/controls.h"
#include "route/letter_case.h"

namespace {

// A sorted drop-down combo box, as the pickers are, in a hidden window.
class ComboMirrorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::InitCommonControls();
        m_hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hParent, nullptr);
        HWND hCombo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 0, 0,
                                        150, 150, m_hParent, nullptr, nullptr, nullptr);
        ASSERT_NE(hCombo, nullptr);
        m_combo.Attach(hCombo);
        m_combo.KeepEntryMirror();
    }
    void TearDown() override {
        m_combo.Detach();
        if (m_hParent) ::DestroyWindow(m_hParent);
    }

    // The control's own answer, bypassing the mirror, to the text as the
    // class library hands it over: through the boundary, in UTF-16.
    int ControlFind(int nStart, const std::string& text) const {
        const std::wstring wide = WideFromText(text);
        return static_cast<int>(::SendMessageW(m_combo.m_hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(nStart),
                                               reinterpret_cast<LPARAM>(wide.c_str())));
    }
    void Add(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) ASSERT_GE(m_combo.AddString(text.c_str()), 0) << text;
    }
    // Every probe from several start indices: the mirror answers as the
    // control does.
    void ExpectMirrorAgrees(const std::vector<std::string>& probes) {
        const int nCount = m_combo.GetCount();
        for (const std::string& probe : probes) {
            for (const int nStart : {-1, 0, nCount / 2, nCount - 1}) {
                EXPECT_EQ(m_combo.FindStringExact(nStart, probe.c_str()), ControlFind(nStart, probe))
                    << "probe " << probe << " from " << nStart;
            }
        }
    }

    HWND m_hParent = nullptr;
    CComboBox m_combo;
};

// A text's bytes in hex, for messages that must not depend on a code page.
std::string HexOf(const std::string& text) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (const char ch : text) {
        hex += kDigits[static_cast<unsigned char>(ch) >> 4];
        hex += kDigits[static_cast<unsigned char>(ch) & 0xF];
    }
    return hex;
}

struct TextClass {
    const char* name;
    std::vector<std::string> entries;
    std::vector<std::string> probes;   // besides the entries themselves
};

// GBK bytes: full-width Ａ/ａ A3C1/A3E1, Greek Α/α A6A1/A6C1, Cyrillic А/а
// A7A1/A7D1, Roman numerals Ⅰ/ⅰ A2F1/A2A1; 颅 C2AD is followed by trail
// bytes that are ASCII letters in 侣 C2C0... so "\xC2\x41" style pairs test
// that a trail byte is never folded.
const TextClass kTextClasses[] = {
    {"ascii letters", {"abc", "XYZ", "$12a", "Route9"}, {"ABC", "xyz", "$12A", "ROUTE9", "route9", "abd"}},
    {"full-width latin", {"\xA3\xC1\xA3\xC2", "\xA3\xF8"}, {"\xA3\xE1\xA3\xE2", "\xA3\xD8", "AB", "ab"}},
    {"greek", {"\xA6\xA1\xA6\xA2", "\xA6\xD8"}, {"\xA6\xC1\xA6\xC2", "\xA6\xB8"}},
    {"cyrillic", {"\xA7\xA1\xA7\xA7", "\xA7\xF1"}, {"\xA7\xD1\xA7\xD7", "\xA7\xC1"}},
    {"roman numerals", {"\xA2\xF1", "\xA2\xFA"}, {"\xA2\xA1", "\xA2\xAA"}},
    {"gbk with letter trail bytes", {"\x81\x41", "\xB0\x61", "\x8A\x5A"}, {"\x81\x61", "\xB0\x41", "\x8A\x7A"}},
    {"chinese with ascii", {"华侨城欢乐海岸PLUS", "10路(恒福路总站--昌岗路总站)"},
     {"华侨城欢乐海岸plus", "10路(恒福路总站--昌岗路总站）", "10路"}},
};

TEST_F(ComboMirrorTest, MirrorAnswersAsTheControlForEveryClassOfText) {
    for (const TextClass& textClass : kTextClasses) {
        SCOPED_TRACE(textClass.name);
        m_combo.ResetContent();
        Add(textClass.entries);
        std::vector<std::string> probes = textClass.entries;
        probes.insert(probes.end(), textClass.probes.begin(), textClass.probes.end());
        ExpectMirrorAgrees(probes);
    }
}

// Letters of every script that GBK holds in two cases: the portable fold
// and the control agree on which texts are equal.
TEST_F(ComboMirrorTest, PortableFoldAgreesWithTheControlOnLetters) {
    for (const TextClass& textClass : kTextClasses) {
        SCOPED_TRACE(textClass.name);
        std::vector<std::string> texts = textClass.entries;
        texts.insert(texts.end(), textClass.probes.begin(), textClass.probes.end());
        for (const std::string& entry : texts) {
            m_combo.ResetContent();
            Add({entry});
            for (const std::string& probe : texts) {
                const bool bControlEqual = ControlFind(-1, probe) == 0;
                const bool bFoldEqual = letter_case::FoldKey(CString(entry)) == letter_case::FoldKey(CString(probe));
                EXPECT_EQ(bControlEqual, bFoldEqual) << HexOf(entry) << " and " << HexOf(probe);
            }
        }
    }
}

// Characters the system's collation ignores (controls) and compatibility
// forms that it equates with plain ones: the control finds such texts equal
// to texts without them or with the plain form, and so does the mirror.
TEST_F(ComboMirrorTest, MirrorFollowsTheControlWhereTheCollationGoesBeyondCase) {
    Add({"AB", "A-B", "\xA8\x41", "\xC0\xC9"});   // AB, A-B, a modifier grave (A841), a hanzi (C0C9)
    ExpectMirrorAgrees({"A\x01" "B", "A\x1F" "B", "A\xA9\x81" "B", "`", "\xFD\x9C", "\x01", "ab", "a-b"});
}

TEST_F(ComboMirrorTest, EqualEntriesAndIndicesFollowTheControlsOrder) {
    Add({"$5", "b", "$5", "A", "$5", "a"});
    ExpectMirrorAgrees({"$5", "A", "a", "B", "c", ""});
    m_combo.ResetContent();
    EXPECT_EQ(m_combo.FindStringExact(-1, "$5"), CB_ERR);
    EXPECT_EQ(ControlFind(-1, "$5"), CB_ERR);
}

// A mirror kept from a list that already has entries reads them first.
TEST_F(ComboMirrorTest, MirrorStartedOverAFilledListReadsItsEntries) {
    HWND hCombo = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT, 0, 0, 150,
                                    150, m_hParent, nullptr, nullptr, nullptr);
    ASSERT_NE(hCombo, nullptr);
    for (const char* text : {"乙", "甲", "Ab"}) ::SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    CComboBox late;
    late.Attach(hCombo);
    late.KeepEntryMirror();
    for (const char* probe : {"乙", "甲", "aB", "丙"}) {
        EXPECT_EQ(late.FindStringExact(-1, probe),
                  static_cast<int>(::SendMessageA(hCombo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(probe))))
            << probe;
    }
    late.Detach();
}

// Every character of GBK and ASCII, one entry each, in the control's sorted
// order: two neighbours that the control finds equal must have the same
// mirror key, and no others. The control sorts by the same comparison that
// its search uses, so any two entries it finds equal stand next to each
// other. (The portable fold is not this notion: the system's collation also
// equates compatibility forms, small form variants and iteration marks.)
TEST_F(ComboMirrorTest, EveryGbkCharacterHasTheControlsNotionOfEquality) {
    std::vector<std::string> characters;
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail), '\0'};
            // Only characters the code page defines.
            wchar_t wide[2] = {};
            if (::MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, bytes, 2, wide, 2) != 1) continue;
            characters.emplace_back(bytes);
        }
    }
    for (int ch = 0x21; ch <= 0x7E; ++ch) characters.emplace_back(1, static_cast<char>(ch));
    ::SendMessageA(m_combo.m_hWnd, WM_SETREDRAW, FALSE, 0);
    Add(characters);
    const int nCount = m_combo.GetCount();
    ASSERT_EQ(nCount, static_cast<int>(characters.size()));

    std::vector<std::string> sorted(static_cast<std::size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
        CString text;
        ASSERT_NE(m_combo.GetLBText(i, text), CB_ERR);
        sorted[static_cast<std::size_t>(i)] = text.Bytes();
    }
    int nDisagreements = 0;
    for (int i = 0; i + 1 < nCount; ++i) {
        const std::string& left = sorted[static_cast<std::size_t>(i)];
        const std::string& right = sorted[static_cast<std::size_t>(i + 1)];
        // The search starts at entry i: it answers i exactly when the
        // control finds the two equal.
        const bool bControlEqual = ControlFind(i - 1, right) == i;
        const bool bKeyEqual = m_combo.ExactMatchKey(CString(left)) == m_combo.ExactMatchKey(CString(right));
        if (bControlEqual != bKeyEqual && ++nDisagreements <= 40) {
            ADD_FAILURE() << "neighbours " << HexOf(left) << " and " << HexOf(right) << ": control "
                          << (bControlEqual ? "equal" : "different") << ", keys "
                          << (bKeyEqual ? "equal" : "different");
        }
    }
    EXPECT_EQ(nDisagreements, 0);
    ExpectMirrorAgrees({"A", "z", "\xA3\xC1", "\xA6\xC1", "\xA7\xD1", "\xA2\xA1", "\xB0\xA1"});
}

}  // namespace
