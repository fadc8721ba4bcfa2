// The extended template's layout: a header, the menu, class and title
// (each an ordinal or a string), the font when DS_SETFONT is set, then the
// items, each starting on a DWORD boundary.
#include "tests/window/program/dialog_template.h"

#include <cstring>

namespace {

// Walks the template's bytes once from front to back, each read moving a shared position, and
// copies the fields into the caller's structures. The order of the reads is therefore the format
// itself: a field nobody wants must still be read to reach the next one. Reading beyond the end
// gives zero and clears a flag that is never set again, so the parser can read many fields in a
// row and ask once at the end.
class CTemplateReader {
public:
    // Only a reference is kept, so the bytes must outlive the reader.
    explicit CTemplateReader(const std::vector<BYTE>& bytes) : m_bytes(bytes) {}

    bool Good() const { return m_bGood; }

    template <typename Value>
    Value Read() {
        Value value{};
        if (m_nPos + sizeof(Value) > m_bytes.size()) {
            m_bGood = false;
            return value;
        }
        // Copied rather than cast, because fields that follow strings or single bytes may lie at
        // unaligned positions.
        std::memcpy(&value, &m_bytes[m_nPos], sizeof(Value));
        m_nPos += sizeof(Value);
        return value;
    }

    std::wstring ReadString() {
        std::wstring text;
        // Ends at the terminating zero, which is consumed, or when the data runs out, so an
        // unterminated string cannot loop forever.
        for (WORD ch = Read<WORD>(); m_bGood && ch != 0; ch = Read<WORD>()) text.push_back(static_cast<wchar_t>(ch));
        return text;
    }

    // An ordinal (0xFFFF and a number) or a string; empty for none (0).
    std::wstring ReadOrdinalOrString() {
        const WORD first = Read<WORD>();
        if (first == 0) return {};
        if (first == 0xFFFF) return L"#" + std::to_wstring(Read<WORD>());
        // The word was already the string's first character, so it is given back. A failed read
        // returns zero and has left above, so the position cannot drop below the start.
        m_nPos -= sizeof(WORD);
        return ReadString();
    }

    // Rounds up to a multiple of four, counted from the start of the bytes: 26 becomes 28, and 28
    // stays 28.
    void AlignToDword() { m_nPos = (m_nPos + 3) & ~static_cast<std::size_t>(3); }
    void Skip(std::size_t nBytes) { m_nPos += nBytes; }

private:
    const std::vector<BYTE>& m_bytes;
    std::size_t m_nPos = 0;
    bool m_bGood = true;
};

// Turns "#128" into "Button"; a class that is not in the table, ordinal or string, comes back
// unchanged.
std::wstring PredefinedClassName(const std::wstring& className) {
    static const struct {
        const wchar_t* ordinal;
        const wchar_t* name;
    } kClasses[] = {{L"#128", L"Button"}, {L"#129", L"Edit"},      {L"#130", L"Static"},
                    {L"#131", L"ListBox"}, {L"#132", L"ScrollBar"}, {L"#133", L"ComboBox"}};
    for (const auto& entry : kClasses) {
        if (className == entry.ordinal) return entry.name;
    }
    return className;
}

}  // namespace

// Fills the structure as it reads, so after false it may hold part of a template. Items are
// appended, so the caller should pass a fresh one.
bool ParseDialogTemplate(const std::vector<BYTE>& bytes, CDialogTemplate& dialog) {
    CTemplateReader reader(bytes);
    if (reader.Read<WORD>() != 1 || reader.Read<WORD>() != 0xFFFF) return false;
    reader.Read<DWORD>();   // help id
    dialog.dwExStyle = reader.Read<DWORD>();
    dialog.dwStyle = reader.Read<DWORD>();
    const WORD nItems = reader.Read<WORD>();
    dialog.x = reader.Read<short>();
    dialog.y = reader.Read<short>();
    dialog.cx = reader.Read<short>();
    dialog.cy = reader.Read<short>();
    dialog.menu = reader.ReadOrdinalOrString();
    reader.ReadOrdinalOrString();   // window class
    dialog.title = reader.ReadString();
    // The font fields exist only with this style; reading them without it would consume bytes of
    // the first item.
    if (dialog.dwStyle & DS_SETFONT) {
        dialog.nPointSize = reader.Read<WORD>();
        dialog.nWeight = reader.Read<WORD>();
        dialog.bItalic = reader.Read<BYTE>();
        dialog.nCharSet = reader.Read<BYTE>();
        dialog.face = reader.ReadString();
    }
    for (WORD i = 0; i < nItems && reader.Good(); ++i) {
        reader.AlignToDword();
        CTemplateItem item;
        reader.Read<DWORD>();   // help id
        item.dwExStyle = reader.Read<DWORD>();
        item.dwStyle = reader.Read<DWORD>();
        item.x = reader.Read<short>();
        item.y = reader.Read<short>();
        item.cx = reader.Read<short>();
        item.cy = reader.Read<short>();
        item.nID = reader.Read<int>();
        item.className = PredefinedClassName(reader.ReadOrdinalOrString());
        item.title = reader.ReadOrdinalOrString();
        // The count is read first and then that many bytes are passed over, which leaves the
        // position ready for the next item's alignment.
        reader.Skip(reader.Read<WORD>());   // creation data
        dialog.items.push_back(item);
    }
    return reader.Good();
}
