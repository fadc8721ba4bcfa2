// A city's layers that cannot be converted. Every failure of the import is
// one of these, thrown where it is found and turned into a message by
// cptond_messages.
#pragma once

#include <string>

#include "framework/core/exceptions.h"

class CCptondError {
public:
    enum Kind {
        folderUnreadable,   // file: the folder; the cause says why
        notAFolder,         // file: the argument, which is a file
        noStopsLayer,       // file: the folder
        twoStopsLayers,     // file: the folder, detail: the layers' names
        fileUnreadable,     // file: the file; the cause says why
        notRegularFile,     // file: a layer's file that is a FIFO, device or socket
        notDbase,           // file: the .dbf
        notShape,           // file: the .shp (or its .shx)
        cutShort,           // file, record: the first record that cannot be read
        unknownCodePage,    // file: the .cpg, detail: the name it holds
        missingField,       // file: the .dbf, detail: the field
        invalidText,        // file, record, detail: the field, encoding: the layer's
        badSequence,        // file, record, detail: the value as written
    };

    CCptondError(Kind kind, std::string file, long record = 0, std::string detail = std::string())
        : m_kind(kind), m_file(std::move(file)), m_record(record), m_detail(std::move(detail)) {}

    // A failure of the file system, with its portable cause.
    static CCptondError FromFileException(Kind kind, std::string file, const CFileException& error) {
        CCptondError cptondError(kind, std::move(file));
        cptondError.m_cause = error.m_cause;
        cptondError.m_lOsError = error.m_lOsError;
        return cptondError;
    }

    Kind m_kind;
    std::string m_file;  // the path of the folder or file, as given
    long m_record;       // 1-based record number, 0 where none applies
    std::string m_detail;
    std::string m_encoding;  // invalidText: the encoding the text is not valid in
    CFileException::Cause m_cause = CFileException::genericException;
    long m_lOsError = 0;
};
