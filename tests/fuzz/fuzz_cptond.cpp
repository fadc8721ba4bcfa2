// Fuzz target: any bytes as the stops layer's dBase table of a CPTOND
// city folder. The first byte picks the layer's .cpg (UTF-8, GBK, GB18030,
// BIG5, an unknown name, or none); the rest is the .dbf, written to a
// folder of this process's own and read through shapelib as the tool reads
// it. Each folder is converted twice and must give the same file or the
// same error; a file must hold one line per direction written, each with a
// name and at least two stations, ending in CR LF, without NUL or 0x1A.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "import/cptond/cptond_error.h"
#include "import/cptond/cptond_import.h"
#include "import/cptond/cptond_messages.h"

namespace {

const char* const kCodePages[] = {"UTF-8", "GBK", "GB18030", "BIG5", "KOI8-R", nullptr};

// The folder the layers are written to, made once for the process and
// removed when it ends.
class CFuzzFolder {
public:
    CFuzzFolder() {
        char pattern[] = "/tmp/kelvaro_fuzz_cptond_XXXXXX";
        m_path = mkdtemp(pattern) ? pattern : "/tmp";
    }
    ~CFuzzFolder() {
        for (const char* name : {"/f_stops.dbf", "/f_stops.cpg"}) unlink((m_path + name).c_str());
        rmdir(m_path.c_str());
    }
    const std::string& Path() const { return m_path; }

    void Write(const char* name, const std::string& bytes) const {
        std::ofstream file(m_path + "/" + name, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::string m_path;
};

bool AsciiOnly(const std::string& utf8, std::string& encoded) {
    for (const char c : utf8) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    encoded = utf8;
    return true;
}

std::string Convert(const std::string& folder) {
    std::string output;
    try {
        ImportCptondFolders({folder}, AsciiOnly, output);
    } catch (const CCptondError& error) {
        std::string text = "error:";
        const CImportMessage message = DescribeCptondError(error);
        for (const CImportMessage::Piece& piece : message.Pieces()) text += piece.bytes;
        if (text == "error:") std::abort();  // every refusal has its message
        return text;
    }
    return output;
}

void CheckLines(const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find("\r\n", start);
        if (end == std::string::npos) std::abort();
        const std::string line = output.substr(start, end - start);
        if (line.find_first_of(std::string("\0\x1A\r\n", 4)) != std::string::npos) std::abort();
        std::size_t blanks = 0;
        for (const char c : line) blanks += c == ' ';
        if (blanks < 2) std::abort();
        start = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const CFuzzFolder folder;
    if (size == 0) return 0;
    const char* codePage = kCodePages[data[0] % (sizeof kCodePages / sizeof kCodePages[0])];
    folder.Write("f_stops.dbf", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (codePage) {
        folder.Write("f_stops.cpg", codePage);
    } else {
        unlink((folder.Path() + "/f_stops.cpg").c_str());
    }
    const std::string first = Convert(folder.Path());
    if (Convert(folder.Path()) != first) std::abort();
    if (first.compare(0, 6, "error:") != 0) CheckLines(first);
    return 0;
}
