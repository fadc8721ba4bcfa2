// LoadRouteFile: reads one data file into the route table and the two
// pickers of its owner. One line makes one route: the name before the first
// blank, the stations after it, split at runs of whitespace that begin with a
// blank.
#pragma once

#include <memory>
#include <string>

#include "framework/core/exceptions.h"
#include "framework/core/file_error_text.h"
#include "framework/core/text.h"
#include "framework/encoding/text_encoding.h"
#include "route/picker_list.h"
#include "route/route_table.h"

// What the loader uses of its owner: the main dialog in the program, a
// plain object in the command-line tool and the tests.
class CRouteLoaderOwner {
public:
    virtual ~CRouteLoaderOwner() = default;

    virtual CRouteTable& LoaderRouteTable() = 0;
    virtual CPickerList& LoaderStartPicker() = 0;
    virtual CPickerList& LoaderEndPicker() = 0;

    // Shows "内存不足" (caption "系统错误", error icon) and returns when
    // the user has closed it.
    virtual void ReportOutOfMemory() = 0;
    // The file cannot be opened or read: shows which file and why, and
    // returns when the user has closed the message.
    virtual void ReportFileError(const CFileException& error) = 0;
    // A UTF-8 or UTF-16 file holds a malformed sequence: the routes before
    // its line are loaded, the load ends there. Shows which line, and
    // returns when the user has closed the message.
    virtual void ReportMalformedLine(const CMalformedTextException& error) = 0;
    // After running out of memory: has the exit routine run on the UI
    // thread, which frees every route and ends the program.
    virtual void RequestExit() = 0;
    // Asked before every line: true stops the load there (a new file is
    // being opened, or the program is ending).
    virtual bool LoadShouldStop() { return false; }
};

// encoding: detected from the file unless given (kelvaro-query --encoding).
void LoadRouteFile(CString strPathName, CRouteLoaderOwner* pDlg, TextEncoding encoding = TextEncoding::detect);
// The same for a data file's bytes held in memory (a network imported from
// a feed), read as GBK: the importers write GBK.
void LoadRouteBytes(std::shared_ptr<const std::string> bytes, CRouteLoaderOwner* pDlg);

// The loader's message texts, shared by every owner.
extern const char* const kSystemErrorCaption; // "系统错误"

// "无法读取数据文件“<path>”：<reason>。"
CString FormatFileErrorMessage(const CFileException& error);
// "数据文件第 N 行不是有效的 UTF-8 文本，读到此行为止。" (or UTF-16)
CString FormatMalformedLineMessage(const CMalformedTextException& error);
