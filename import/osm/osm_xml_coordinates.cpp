// Watching XML coordinates through a parser of our own (expat, as the
// library's).
#include "import/osm/osm_xml_coordinates.h"

#include <cstring>
#include <new>

#include "import/osm/osm_error.h"

namespace {

// Feeds the XML piece by piece to an expat parser and stops at the first coordinate whose exponent
// makes it too large. Check drives the parser, which calls StartElement back for each opening tag;
// that tests the coordinate attributes and leaves an offending text in m_tooLarge, from which
// Check builds its exception. Pieces must come in document order, with an empty one marking the
// end.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsCoordinateAttribute(const char* name) {
    for (const char* coordinate : {"lat", "lon", "minlat", "minlon", "maxlat", "maxlon"}) {
        if (std::strcmp(name, coordinate) == 0) return true;
    }
    return false;
}

}  // namespace

bool IsCoordinateBeyondReach(std::string_view text) {
    std::size_t at = text.substr(0, 1) == "-" ? 1 : 0;
    // The power of ten of the first digit that is not 0.
    bool seen = false;
    // The size is judged by powers of ten, without computing the value. "123e1" has power 2 and
    // exponent 1, and "0.05e5" has -2 and 5; both sum to 3, so both are 1000 or more.
    long power = 0;
    std::size_t integerDigits = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at, ++integerDigits) {
        if (seen) ++power;
        if (text[at] != '0') seen = true;
    }
    if (at < text.size() && text[at] == '.') {
        for (long place = -1; ++at < text.size() && IsDigit(text[at]); --place) {
            if (!seen && text[at] != '0') {
                seen = true;
                power = place;
            }
        }
    }
    if (!seen || integerDigits > 10 || at >= text.size() || (text[at] != 'e' && text[at] != 'E')) return false;
    ++at;
    if (at < text.size() && text[at] == '-') return false;
    long exponent = 0;
    // At most seven digits are taken, which keeps exponent at 9999999 or below and so clear of
    // overflow.
    for (int digits = 0; at < text.size() && IsDigit(text[at]) && digits < 7; ++at, ++digits) {
        exponent = exponent * 10 + (text[at] - '0');
    }
    return power + exponent >= 3;
}

COsmXmlCoordinates::COsmXmlCoordinates() : m_parser(XML_ParserCreate(nullptr)) {
    if (m_parser == nullptr) throw std::bad_alloc();
    // Expat keeps this address for the callbacks, so the object must stay where it is; copying is
    // deleted.
    XML_SetUserData(m_parser, this);
    XML_SetStartElementHandler(m_parser, StartElement);
}

COsmXmlCoordinates::~COsmXmlCoordinates() { XML_ParserFree(m_parser); }

void XMLCALL COsmXmlCoordinates::StartElement(void* self, const XML_Char* /*name*/, const XML_Char** attributes) {
    COsmXmlCoordinates& watch = *static_cast<COsmXmlCoordinates*>(self);
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
        if (IsCoordinateAttribute(attribute[0]) && IsCoordinateBeyondReach(attribute[1])) {
            watch.m_tooLarge = attribute[1];
            // The stop makes XML_Parse return an error, and Check throws from there. Throwing here
            // would send the exception through expat's C code.
            XML_StopParser(watch.m_parser, XML_FALSE);
            return;
        }
    }
}

void COsmXmlCoordinates::Check(std::string_view piece) {
    if (!m_watching) return;
    const bool last = piece.empty();
    if (XML_Parse(m_parser, piece.data(), static_cast<int>(piece.size()), last) != XML_STATUS_OK) {
        // A stop by StartElement lands here as well as malformed XML; m_tooLarge tells them apart
        // below. Either way later pieces are ignored.
        m_watching = false;
        if (XML_GetErrorCode(m_parser) == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
    }
    if (!m_tooLarge.empty()) throw COsmError(COsmError::badCoordinate, "coordinate out of range: '" + m_tooLarge + "'");
}
