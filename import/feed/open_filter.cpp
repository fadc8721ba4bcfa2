// The file dialogs' filters, written out from the list of formats.
#include "import/feed/open_filter.h"

#include "import/feed/feed_format.h"

namespace {

// Each format becomes one label and pattern pair closed by a bar; the open dialog's filter strings
// all the pairs together and adds a combined one, while the save dialog's takes the data file's
// pair alone.
const char kAllOpenableName[] = "所有可打开的文件";

// "*.a;*.b" for the endings ".a" and ".b".
std::string PatternsOf(const COpenFormat& format) {
    std::string patterns;
    for (const char* ending : format.endings) {
        if (!patterns.empty()) patterns += ';';
        patterns += std::string("*") + ending;
    }
    return patterns;
}

std::string EntryOf(const COpenFormat& format) {
    const std::string patterns = PatternsOf(format);
    return std::string(format.name) + " (" + patterns + ")|" + patterns + "|";
}

}  // namespace

std::string OpenDialogFilter() {
    std::string filter;
    std::string all;
    for (const COpenFormat& format : OpenFormats()) {
        filter += EntryOf(format);
        all += (all.empty() ? "" : ";") + PatternsOf(format);
    }
    return filter + kAllOpenableName + "|" + all + "||";
}

// EntryOf already ends in a bar, so this one closes the list: 文本文档 (*.txt)|*.txt||.
std::string SaveDialogFilter() { return EntryOf(OpenFormatOf(FeedFormat::dataFile)) + "|"; }
