// A feed that cannot be converted. Every failure of the import is one of
// these, thrown by the reader and turned into a message by the command.
#pragma once

#include <string>

#include "framework/core/exceptions.h"

class CGtfsError {
public:
    enum Kind {
        feedUnreadable,     // file: the feed's path; the cause says why
        notZip,             // file: the feed's path, not a zip or a damaged one
        missingTable,       // file: the table
        missingColumn,      // file: the table, detail: the column
        tableUnreadable,    // file: the table; the cause says why
        unterminatedQuote,  // file, line: where the quoted field began
        invalidUtf8,        // file, line: where the row began
        badStopSequence,    // file, line, detail: the value as written
        rowTooLong,         // file, line: a row (or header) longer than kMaxRowBytes
        tooManyFields,      // file, line: a row (or header) of more than kMaxRowFields fields
        strayByteOrderMark, // file, line: a row that begins with a byte-order mark (files joined together)
        tripTooLong,        // file, line: the row past kMaxTripRows; detail: the trip_id
        tableEncrypted,     // file: a zip entry that needs a password
        compressionUnsupported,  // file: a zip entry compressed in a way the zip library cannot read
        tableDamaged,       // file: a zip entry whose data is damaged (check sum, inconsistent sizes)
        duplicateTable,     // file: a table the zip holds twice
        noLines,            // not one route has a trip of two places: a data file needs a line
    };

    CGtfsError(Kind kind, std::string file, long line = 0, std::string detail = std::string())
        : m_kind(kind), m_file(std::move(file)), m_line(line), m_detail(std::move(detail)) {}

    // A failure of the file system, with its portable cause.
    static CGtfsError FromFileException(Kind kind, std::string file, const CFileException& error) {
        CGtfsError gtfsError(kind, std::move(file));
        gtfsError.m_cause = error.m_cause;
        gtfsError.m_lOsError = error.m_lOsError;
        return gtfsError;
    }

    Kind m_kind;
    std::string m_file;  // the feed's path, or a table's name inside it
    long m_line;         // 1-based line of the table, 0 where none applies
    std::string m_detail;
    CFileException::Cause m_cause = CFileException::genericException;
    long m_lOsError = 0;
};
