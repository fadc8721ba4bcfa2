// Mapping --encoding to the loader's encodings.
#include "cli/data_encoding.h"

#include "framework/core/text_converter.h"

TextEncoding LoaderEncoding(const CliOptions& options) {
    if (!options.encodingGiven) return TextEncoding::detect;
    const std::string name = EncodingNameKey(options.encoding);
    if (name == "UTF-8" || name == "UTF8") return TextEncoding::utf8;
    if (name == "UTF-16" || name == "UTF16") return TextEncoding::utf16;
    if (name == "UTF-16LE" || name == "UTF16LE") return TextEncoding::utf16le;
    if (name == "UTF-16BE" || name == "UTF16BE") return TextEncoding::utf16be;
    return TextEncoding::gbk;
}

std::string LoadedTextEncoding(const CliOptions& options) {
    return LoaderEncoding(options) == TextEncoding::gbk ? options.encoding : "GB18030";
}
