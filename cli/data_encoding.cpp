// Mapping --encoding to the loader's encodings.
#include "cli/data_encoding.h"

#include "framework/encoding/encoding_names.h"

// Turns --encoding into the loader's way of reading and the encoding of the loaded text. A name
// not found is read as gbk, keeping its bytes.
TextEncoding LoaderEncoding(const CliOptions& options) {
    if (!options.encodingGiven) return TextEncoding::detect;
    const CEncodingName* name = FindEncodingName(options.encoding);
    return name ? name->reading : TextEncoding::gbk;
}

std::string LoadedTextEncoding(const CliOptions& options) {
    return LoaderEncoding(options) == TextEncoding::gbk ? options.encoding : "GB18030";
}
