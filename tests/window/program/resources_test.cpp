// Kelvaro.exe's resources, read from the program file itself: the three
// dialog templates field by field, the menu, the string, the icon's images
// and the manifest.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "tests/window/program/dialog_template.h"
#include "tests/window/program/kelvaro_process.h"

namespace {

// Compares the resources inside the program file with expected values written out here. The suite
// maps the file once as data, and the tests share that module handle. Dialog templates travel as
// raw bytes from ResourceBytes through ParseDialogTemplate and are then held against the tables
// that Control and Dialog build. The menu and the string are loaded through the system's resource
// functions, the manifest is searched as text, and the icon is checked both ways: its directory
// byte by byte, its images by loading them.
constexpr int kDialogType = 5;
// 5, 14 and 24 are the numbers behind RT_DIALOG, RT_GROUP_ICON and RT_MANIFEST; ResourceBytes
// wraps them with MAKEINTRESOURCEW.
constexpr int kIconGroupType = 14;
constexpr int kManifestType = 24;

// Styles are compared as whole values, so the expected ones must include the child and visible
// bits too.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// A control's text that is only required to be there.
constexpr const wchar_t* kAnyText = L"*";
// SS_LEFT is zero and only spells out the alignment; WS_GROUP is what a label has beyond kChild.
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;

// Pairs the resource number to look up with the layout that its parsed template must match.
struct ExpectedDialog {
    int nTemplate;
    CDialogTemplate dialog;   // every field is compared
};

// One control of a template: class, id, text, place and size in dialog
// units, styles and extended styles, as the layout tables give them.
CTemplateItem Control(const wchar_t* className, int nID, const wchar_t* title, short x, short y, short cx, short cy,
                      DWORD dwStyle, DWORD dwExStyle = 0) {
    CTemplateItem item;
    item.className = className;
    item.nID = nID;
    item.title = title;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.dwStyle = dwStyle;
    item.dwExStyle = dwExStyle;
    return item;
}

// Builds an expected template from what differs between the dialogs and fills in the face and
// character set they share. Position and italics are not set here, because the test compares those
// with 0 directly.
CDialogTemplate Dialog(const wchar_t* title, short cx, short cy, DWORD dwStyle, DWORD dwExStyle, const wchar_t* menu,
                       WORD nPointSize, WORD nWeight, std::vector<CTemplateItem> items) {
    CDialogTemplate dialog;
    dialog.title = title;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.dwStyle = dwStyle;
    dialog.dwExStyle = dwExStyle;
    dialog.menu = menu;
    dialog.nPointSize = nPointSize;
    dialog.nWeight = nWeight;
    // Named, with the Chinese character set: the same font in every system
    // language, which "MS Shell Dlg" is not.
    dialog.nCharSet = GB2312_CHARSET;
    dialog.face = L"Microsoft YaHei UI";
    dialog.items = std::move(items);
    return dialog;
}

// The table is built on the first call, and the reference stays valid for later ones. The order of
// the controls matters: the test compares them by index, so a control moved within the template
// fails even when its fields are unchanged.
const std::vector<ExpectedDialog>& ExpectedDialogs() {
    static const std::vector<ExpectedDialog> kDialogs = {
        {102, Dialog(L"Kelvaro", 305, 155,
                     DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                     WS_EX_APPWINDOW, L"#129", 9, 0,
                     {
                         Control(L"Button", 1006, L"显示", 50, 136, 50, 12, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP),
                         Control(L"Button", 1007, L"清除", 200, 136, 50, 12, kChild | BS_PUSHBUTTON | WS_TABSTOP),
                         Control(L"Static", -1, L"起点站名或线路:", 30, 13, 55, 8, kLabel),
                         Control(L"Static", -1, L"终点站名或线路:", 184, 13, 55, 8, kLabel),
                         Control(L"ComboBox", 1002, L"", 30, 23, 90, 95,
                                 kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, WS_EX_STATICEDGE),
                         Control(L"ComboBox", 1003, L"", 184, 23, 90, 95,
                                 kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
                         Control(L"Edit", 1005, L"", 30, 44, 244, 76,
                                 kChild | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL | WS_BORDER),
                     })},
        {131, Dialog(L"设置最大转车次数", 175, 90, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                     L"", 8, FW_NORMAL,
                     {
                         Control(L"Button", IDOK, L"确定", 20, 70, 50, 13, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP),
                         Control(L"Button", IDCANCEL, L"取消", 105, 70, 50, 13, kChild | BS_PUSHBUTTON | WS_TABSTOP),
                         Control(L"ListBox", 1010, L"", 80, 37, 80, 19,
                                 kChild | LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER |
                                     WS_TABSTOP),
                         Control(L"Static", -1, L"最大转车次数：", 11, 37, 59, 8, kLabel),
                         Control(L"Static", -1,
                                 L"    注意：较大的转车次数会使搜索命中的几率提高，但程序可能长时间停止响应。", 11, 7,
                                 144, 18, kLabel),
                     })},
        {100, Dialog(L"关于 Kelvaro软件", 235, 60, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                     L"", 9, 0,
                     {
                         Control(L"Static", -1, L"#128", 15, 15, 18, 18, kChild | SS_ICON),
                         Control(L"Static", -1, L"Kelvaro软件", 40, 15, 59, 8, kLabel | SS_NOPREFIX),
                         // The notice's text is the program's own choice.
                         Control(L"Static", -1, kAnyText, 40, 33, 151, 9, kLabel),
                         Control(L"Button", IDOK, L"确定", 178, 7, 50, 16,
                                 kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP),
                     })},
    };
    return kDialogs;
}

// Holds one module handle for the whole suite: googletest runs SetUpTestSuite before the first
// test and TearDownTestSuite after the last, while SetUp runs before each test.
class ProgramResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string path = WindowsPathOf(TestConfig().strKelvaroPath);
        // As a data file the program is only mapped for resource lookups; its code does not run
        // and its imports are not loaded. A failure leaves s_hModule null.
        s_hModule = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    }
    static void TearDownTestSuite() {
        if (s_hModule) ::FreeLibrary(s_hModule);
        s_hModule = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so the tests can use s_hModule
    // without checking it again.
    void SetUp() override { ASSERT_NE(s_hModule, nullptr) << "cannot read " << TestConfig().strKelvaroPath; }

    // nType: a predefined resource type's number. Empty when there is no
    // such resource.
    static std::vector<BYTE> ResourceBytes(int nType, int nID) {
        // FindResourceW takes the name before the type, the reverse of this method's own
        // parameters.
        HRSRC hInfo = ::FindResourceW(s_hModule, MAKEINTRESOURCEW(nID), MAKEINTRESOURCEW(nType));
        HGLOBAL hData = hInfo ? ::LoadResource(s_hModule, hInfo) : nullptr;
        const BYTE* pData = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
        // Each step above runs only when the one before gave a handle, so a failure at any of them
        // ends here as an empty vector.
        if (pData == nullptr) return {};
        return std::vector<BYTE>(pData, pData + ::SizeofResource(s_hModule, hInfo));
    }

    static HMODULE s_hModule;
};

HMODULE ProgramResourcesTest::s_hModule = nullptr;

// Compares one control with non-fatal checks, so a single run reports every field that differs.
// Class names are compared without regard to case, as Windows itself treats them.
void ExpectItem(const CTemplateItem& actual, const CTemplateItem& expected) {
    EXPECT_EQ(_wcsicmp(actual.className.c_str(), expected.className.c_str()), 0) << actual.className;
    EXPECT_EQ(actual.nID, expected.nID);
    // Compares the text, so a title of exactly "*" in the table accepts anything but an empty one;
    // the notice in dialog 100 uses this.
    if (expected.title == kAnyText) {
        EXPECT_FALSE(actual.title.empty());
    } else {
        EXPECT_EQ(actual.title, expected.title);
    }
    EXPECT_EQ(actual.x, expected.x);
    EXPECT_EQ(actual.y, expected.y);
    EXPECT_EQ(actual.cx, expected.cx);
    EXPECT_EQ(actual.cy, expected.cy);
    EXPECT_EQ(actual.dwStyle, expected.dwStyle) << std::hex << actual.dwStyle << " instead of " << expected.dwStyle;
    EXPECT_EQ(actual.dwExStyle, expected.dwExStyle) << std::hex << actual.dwExStyle;
}

TEST_F(ProgramResourcesTest, DialogTemplatesHoldTheLayoutExactly) {
    for (const ExpectedDialog& expected : ExpectedDialogs()) {
        SCOPED_TRACE(::testing::Message() << "dialog " << expected.nTemplate);
        CDialogTemplate actual;
        // A missing resource reaches the parser as an empty vector. The check is fatal because the
        // comparisons below need a parsed template, and it also ends the loop, so the dialogs
        // after this one are then not compared.
        ASSERT_TRUE(ParseDialogTemplate(ResourceBytes(kDialogType, expected.nTemplate), actual));
        const CDialogTemplate& want = expected.dialog;
        EXPECT_EQ(actual.title, want.title);
        EXPECT_EQ(actual.x, 0) << "placed by the class library's centring";
        EXPECT_EQ(actual.y, 0);
        EXPECT_EQ(actual.cx, want.cx);
        EXPECT_EQ(actual.cy, want.cy);
        EXPECT_EQ(actual.dwStyle, want.dwStyle) << std::hex << actual.dwStyle << " instead of " << want.dwStyle;
        EXPECT_EQ(actual.dwExStyle, want.dwExStyle);
        EXPECT_EQ(actual.menu, want.menu);
        EXPECT_EQ(actual.face, want.face);
        EXPECT_EQ(actual.nPointSize, want.nPointSize);
        EXPECT_EQ(actual.nWeight, want.nWeight);
        EXPECT_EQ(actual.bItalic, 0);
        EXPECT_EQ(actual.nCharSet, want.nCharSet);
        // The loop below indexes both lists up to the wanted size. Dialog 102 wants seven
        // controls; with only six found, actual.items[6] would be out of range.
        ASSERT_EQ(actual.items.size(), want.items.size());
        for (std::size_t i = 0; i < want.items.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "control #" << i + 1);
            ExpectItem(actual.items[i], want.items[i]);
        }
    }
}

// Walks the bar and its popups by position instead of by command number, so the order of the items
// and the places of the separators are checked along with texts and commands.
TEST_F(ProgramResourcesTest, MenuBarHoldsEveryCommand) {
    struct Item {
        const wchar_t* text;   // null for a separator
        UINT nCommand;
        bool bGrayed = false;  // until the window enables it; no item starts checked
    };
    struct Popup {
        const wchar_t* text;
        std::vector<Item> items;
    };
    const Popup expected[] = {
        {L"文件(&F)",
         {{L"打开数据文件\tCtrl+O(&O)", 57601},
          {L"保存为数据文件...", 32785, true},
          {nullptr, 0},
          {L"退出\tAlt+F4(&X)", 32776}}},
        // The ranked-plans item starts unchecked: every run starts with the
        // ordinary answers. The orders are grey until it is checked, and so
        // is the picture until ranked plans are shown; the window marks
        // 少换乘 when it opens.
        {L"设置(&S)",
         {{L"设置最大转车次数\t(&M)", 32784},
          {L"推荐方案（少换乘、少站数）\t(&R)", 32786},
          {L"少换乘(&C)", 32787, true},
          {L"时间短(&T)", 32788, true},
          {L"少步行(&W)", 32789, true},
          {L"步行距离(&D)...", 32790},
          {L"方案图\t(&P)", 32791, true}}},
        {L"帮助(&H)", {{L"帮助...\t(&H)", 57670}, {L"关于...\t(&A)", 32777}}},
    };
    // This menu is not attached to a window, so nothing else destroys it; DestroyMenu at the end
    // takes its submenus along.
    HMENU hMenu = ::LoadMenuW(s_hModule, MAKEINTRESOURCEW(129));
    ASSERT_NE(hMenu, nullptr);
    // Fatal, so that the loop's positions 0 to 2 exist in the menu as they do in expected.
    ASSERT_EQ(::GetMenuItemCount(hMenu), 3);
    for (int nPopup = 0; nPopup < 3; ++nPopup) {
        wchar_t text[128] = {};
        ::GetMenuStringW(hMenu, nPopup, text, 128, MF_BYPOSITION);
        EXPECT_STREQ(text, expected[nPopup].text);
        HMENU hPopup = ::GetSubMenu(hMenu, nPopup);
        ASSERT_NE(hPopup, nullptr);
        const std::vector<Item>& items = expected[nPopup].items;
        ASSERT_EQ(::GetMenuItemCount(hPopup), static_cast<int>(items.size()));
        for (int nItem = 0; nItem < static_cast<int>(items.size()); ++nItem) {
            const UINT nState = ::GetMenuState(hPopup, nItem, MF_BYPOSITION);
            if (items[nItem].text == nullptr) {
                EXPECT_NE(nState & MF_SEPARATOR, 0u);
                // A separator has neither a text nor a command to compare.
                continue;
            }
            // The mask leaves out unrelated state bits. A greyed item must give exactly MF_GRAYED,
            // so one that is also checked fails; any other item must give 0.
            EXPECT_EQ(nState & (MF_GRAYED | MF_DISABLED | MF_CHECKED), items[nItem].bGrayed ? MF_GRAYED : 0u);
            ::GetMenuStringW(hPopup, nItem, text, 128, MF_BYPOSITION);
            EXPECT_STREQ(text, items[nItem].text);
            EXPECT_EQ(::GetMenuItemID(hPopup, nItem), items[nItem].nCommand);
        }
    }
    ::DestroyMenu(hMenu);
}

TEST_F(ProgramResourcesTest, SystemMenuStringIsString101) {
    const wchar_t* pText = nullptr;
    // With a buffer size of 0, LoadStringW copies nothing: it stores a pointer to the text inside
    // the resource in pText and returns the length.
    const int nLength = ::LoadStringW(s_hModule, 101, reinterpret_cast<LPWSTR>(&pText), 0);
    ASSERT_GT(nLength, 0);
    // String resources are stored with a length and need not end in a NUL, so the text is built
    // from pointer and length.
    EXPECT_EQ(std::wstring(pText, static_cast<std::size_t>(nLength)), L"关于 Kelvaro(&A)...");
}

TEST_F(ProgramResourcesTest, IconHasNineImagesInThreeSizesAndThreeDepths) {
    // An icon group is a directory: a header of 6 bytes, then 14 bytes for each image.
    const std::vector<BYTE> group = ResourceBytes(kIconGroupType, 128);
    ASSERT_GE(group.size(), 6u);
    // The count is stored low byte first: 9 and 0 give 9.
    const int nCount = group[4] | (group[5] << 8);
    ASSERT_EQ(nCount, 9);
    // Nine images make 6 + 14 * 9 = 132 bytes. The exact size also keeps the entry reads below
    // inside the vector.
    ASSERT_EQ(group.size(), 6u + 14u * nCount);
    std::set<std::pair<int, int>> images;
    for (int i = 0; i < nCount; ++i) {
        const BYTE* pEntry = &group[6 + 14 * i];
        // The width has a single byte, in which 0 stands for 256.
        const int nWidth = pEntry[0] ? pEntry[0] : 256;
        // Bits per pixel, low byte first: 24 and 0 give 24.
        const int nBits = pEntry[6] | (pEntry[7] << 8);
        EXPECT_EQ(pEntry[1], pEntry[0]) << "square images";
        images.insert({nWidth, nBits});
    }
    const std::set<std::pair<int, int>> expected = {{48, 4}, {48, 8}, {48, 24}, {32, 4}, {32, 8},
                                                    {32, 24}, {16, 4}, {16, 8}, {16, 24}};
    // The set drops duplicates, so nine entries that repeat a size and depth leave fewer than nine
    // pairs and fail here.
    EXPECT_EQ(images, expected);
    for (int nSize : {16, 32, 48}) {
        // The directory only describes the images; loading one of each size shows that the system
        // can make an icon of it. Without LR_SHARED the icon belongs to the caller, hence
        // DestroyIcon.
        HANDLE hIcon = ::LoadImageW(s_hModule, MAKEINTRESOURCEW(128), IMAGE_ICON, nSize, nSize, 0);
        EXPECT_NE(hIcon, nullptr) << nSize;
        if (hIcon) ::DestroyIcon(static_cast<HICON>(hIcon));
    }
}

TEST_F(ProgramResourcesTest, ManifestAsksForCommonControls6AndDpiAwareness) {
    const std::vector<BYTE> bytes = ResourceBytes(kManifestType, 1);
    ASSERT_FALSE(bytes.empty());
    const std::string manifest(bytes.begin(), bytes.end());
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    // A plain text search, so the attribute has to be written just like this, with double quotes
    // and no blanks around the equals sign.
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    // With the closing bracket left off, an element that carries an xmlns attribute matches as
    // well.
    EXPECT_NE(manifest.find("<dpiAware"), std::string::npos);
}

}  // namespace
