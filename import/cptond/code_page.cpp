// The code pages a .cpg may name.
#include "import/cptond/code_page.h"

#include "framework/encoding/encoding_names.h"

namespace {

// The encodings a layer is decoded from on every platform.
bool IsLayerEncoding(const std::string& encoding) {
    return encoding == "UTF-8" || encoding == "GBK" || encoding == "GB18030" || encoding == "CP950";
}

// The row for a code page given by its number, written without leading zeros.
const CEncodingName* FindNumber(const std::string& name) {
    if (name.empty() || name.size() > 5 || name[0] == '0' || name.find_first_not_of("0123456789") != std::string::npos) {
        return nullptr;
    }
    return FindCodePage(static_cast<unsigned>(std::stoul(name)));
}

}  // namespace

std::string CodePageName(const std::string& cpgBytes) {
    std::string text = cpgBytes;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    text = text.substr(0, text.find_first_of("\r\n"));
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::string> EncodingOfCodePage(const std::string& cpgText) {
    const std::string name = CodePageName(cpgText);
    const CEncodingName* row = FindEncodingName(name);
    if (!row) row = FindNumber(name);
    if (!row || !IsLayerEncoding(row->encoding)) return std::nullopt;
    return std::string(row->encoding);
}
