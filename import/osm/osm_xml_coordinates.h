// A watch over OSM XML on its way to the library: coordinates whose
// exponent takes them beyond what a coordinate can be (1e99) are found
// before the library reads them, since the library's own parsing of them
// overflows an integer and may give 0, a valid place on the map.
#pragma once

#include <expat.h>

#include <string>
#include <string_view>

class COsmXmlCoordinates {
public:
    COsmXmlCoordinates();
    ~COsmXmlCoordinates();
    COsmXmlCoordinates(const COsmXmlCoordinates&) = delete;
    COsmXmlCoordinates& operator=(const COsmXmlCoordinates&) = delete;

    // Reads the next piece of the XML. Throws COsmError (badCoordinate)
    // for a lat or lon (of a node or of the bounds) of 1000 or more written
    // with an exponent. XML that is not well-formed is left to the library
    // to report: the watch ends there.
    void Check(std::string_view piece);

private:
    static void XMLCALL StartElement(void* self, const XML_Char* name, const XML_Char** attributes);

    XML_Parser m_parser;
    bool m_watching = true;
    std::string m_tooLarge;  // the first coordinate too large, as written
};

// True for coordinate text that the library reads as a number (digits, a
// point, an exponent) whose value is 1000 or more in size and written
// with an exponent.
bool IsCoordinateBeyondReach(std::string_view text);
