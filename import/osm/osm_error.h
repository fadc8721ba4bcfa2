// An OpenStreetMap file that cannot be converted. Every failure of the
// import is one of these, thrown by the reader and turned into one message
// by the command.
#pragma once

#include <string>
#include <utility>

#include "framework/core/exceptions.h"

class COsmError {
public:
    enum Kind {
        fileUnreadable,  // the file could not be read; the cause says why
        emptyFile,       // no bytes, or compressed nothing
        notOsmData,      // neither OSM XML nor PBF; detail: what the library said, if anything
        changeFile,      // a change file or a history file: versions of objects, not the data
        malformedXml,    // line (0 when unknown), detail: the XML parser's reason
        cutShort,        // the data ends before it is complete
        damaged,         // PBF or compressed data that cannot be decoded; detail: why
        badCoordinate,   // an XML lat or lon that is not a number; detail: the library's text
    };

    explicit COsmError(Kind kind, std::string detail = std::string(), long line = 0)
        : m_kind(kind), m_detail(std::move(detail)), m_line(line) {}

    // A failure of the file system, with its portable cause.
    static COsmError FromFileException(const CFileException& error) {
        COsmError osmError(fileUnreadable);
        osmError.m_cause = error.m_cause;
        osmError.m_lOsError = error.m_lOsError;
        return osmError;
    }

    Kind m_kind;
    std::string m_detail;  // ASCII from the library, or empty
    long m_line;
    CFileException::Cause m_cause = CFileException::genericException;
    long m_lOsError = 0;
};
