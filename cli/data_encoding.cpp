// Mapping --encoding to the loader's encodings.
#include "cli/data_encoding.h"

namespace {

std::string Upper(std::string name) {
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

}  // namespace

TextEncoding LoaderEncoding(const CliOptions& options) {
    if (!options.encodingGiven) return TextEncoding::detect;
    const std::string name = Upper(options.encoding);
    if (name == "UTF-8" || name == "UTF8") return TextEncoding::utf8;
    if (name == "UTF-16" || name == "UTF16") return TextEncoding::utf16;
    if (name == "UTF-16LE" || name == "UTF16LE") return TextEncoding::utf16le;
    if (name == "UTF-16BE" || name == "UTF16BE") return TextEncoding::utf16be;
    return TextEncoding::gbk;
}

std::string LoadedTextEncoding(const CliOptions& options) {
    return LoaderEncoding(options) == TextEncoding::gbk ? options.encoding : "GB18030";
}
