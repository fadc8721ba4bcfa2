// The code pages a .cpg may name.
#include "import/cptond/code_page.h"

#include <utility>

namespace {

std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

const std::pair<const char*, const char*> kCodePages[] = {
    {"UTF-8", "UTF-8"},  {"UTF8", "UTF-8"},          {"65001", "UTF-8"},    {"GBK", "GBK"},
    {"CP936", "GBK"},    {"936", "GBK"},             {"MS936", "GBK"},      {"WINDOWS-936", "GBK"},
    {"GB2312", "GBK"},   {"GB18030", "GB18030"},     {"54936", "GB18030"},  {"BIG5", "CP950"},
    {"CP950", "CP950"},  {"950", "CP950"},
};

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
    const std::string name = Upper(CodePageName(cpgText));
    for (const auto& [codePage, encoding] : kCodePages) {
        if (name == codePage) return std::string(encoding);
    }
    return std::nullopt;
}
