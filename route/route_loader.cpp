// The data-file loader.
#include "route/route_loader.h"

#include <functional>
#include <memory>

#include "framework/encoding/gb18030_encoder.h"
#include "framework/encoding/mbcs.h"
#include "framework/core/memory_read_stream.h"
#include "framework/core/stdio_file.h"
#include "framework/core/string_pool.h"

const char* const kSystemErrorCaption = "系统错误";

namespace {

enum class LineOutcome { appended, outOfMemory };

// Adds a station to both pickers unless the start picker already holds an
// entry equal to it with letter case ignored. False when a picker is full.
bool AddStationToPickers(CRouteLoaderOwner& owner, const CString& strStop) {
    if (owner.LoaderStartPicker().FindStringExact(0, strStop) != CB_ERR) return true;
    if (owner.LoaderStartPicker().AddString(strStop) == CB_ERRSPACE) return false;
    return owner.LoaderEndPicker().AddString(strStop) != CB_ERRSPACE;
}

// names: the station names this load has met, so that every occurrence of a
// name shares one buffer.
LineOutcome LoadLine(CRouteLoaderOwner& owner, const CString& strLine, CStringPool& names) {
    std::unique_ptr<CRouteInfo> route(new CRouteInfo);
    const int blank = strLine.Find(' ');
    route->m_strName = blank > 0 ? strLine.Left(blank) : CString();

    const CString strMarked = CString(&kRouteMarker, 1) + route->m_strName;
    owner.LoaderStartPicker().AddString(strMarked);
    owner.LoaderEndPicker().AddString(strMarked);

    CString strStops = blank >= 0 ? strLine.Mid(blank) : strLine;
    strStops.Trim();
    // Taking a station off the front of the trimmed part and trimming again
    // never moves its end, so the part is walked by index rather than copied
    // and trimmed anew for every station: a line costs its length, not its
    // length times its station count. Every position the walk stands on
    // starts a whole character.
    const int nLength = strStops.GetLength();
    for (int pos = 0; pos < nLength;) {
        const int next = strStops.Find(' ', pos);
        const int end = next >= 0 ? next : nLength;
        const CString strStop = names.Intern(strStops.View().substr(static_cast<std::size_t>(pos),
                                                                    static_cast<std::size_t>(end - pos)));
        route->m_arrStops.Add(strStop);
        if (!AddStationToPickers(owner, strStop)) {
            owner.LoaderStartPicker().ResetContent();
            owner.LoaderEndPicker().ResetContent();
            return LineOutcome::outOfMemory;
        }
        pos = end;
        while (pos < nLength && mbcs::IsWhitespaceByte(static_cast<unsigned char>(strStops.GetAt(pos)))) ++pos;
    }
    route->m_arrStops.FreeExtra();
    owner.LoaderRouteTable().AppendRoute(std::move(route));
    return LineOutcome::appended;
}

void EndForOutOfMemory(CRouteLoaderOwner& owner) {
    owner.ReportOutOfMemory();
    owner.RequestExit();
}

// The loader's one body: the lines of the file that openFile opens, however
// it is held.
void LoadRoutes(const std::function<CStdioFile()>& openFile, CRouteLoaderOwner& owner) {
    try {
        CStdioFile file = openFile();
        CString strLine;
        CStringPool names;
        while (!owner.LoadShouldStop() && file.ReadString(strLine)) {
            if (LoadLine(owner, strLine, names) == LineOutcome::outOfMemory) {
                EndForOutOfMemory(owner);
                return;
            }
        }
    } catch (const CFileException& error) {
        owner.ReportFileError(error);
    } catch (const CMalformedTextException& error) {
        owner.ReportMalformedLine(error);
    } catch (const std::bad_alloc&) {
        // A record or a line that cannot be allocated: the same end as a
        // full picker, without emptying the pickers.
        EndForOutOfMemory(owner);
    }
}

}  // namespace

void LoadRouteFile(CString strPathName, CRouteLoaderOwner* pDlg, TextEncoding encoding) {
    CRouteLoaderOwner& owner = *pDlg;
    LoadRoutes([&] { return CStdioFile(strPathName, encoding); }, owner);
}

void LoadRouteBytes(std::shared_ptr<const std::string> bytes, CRouteLoaderOwner* pDlg) {
    LoadRoutes([&] { return CStdioFile(std::make_unique<CMemoryReadStream>(std::move(bytes)), TextEncoding::gbk); },
               *pDlg);
}

CString FormatFileErrorMessage(const CFileException& error) {
    return "无法读取数据文件“" + CString(PathAsText(error.m_strFileName)) + "”：" + DescribeFileErrorCause(error) +
           "。";
}

CString FormatMalformedLineMessage(const CMalformedTextException& error) {
    return "数据文件第 " + CString::FromInt(error.m_nLine) + " 行不是有效的 " + CString(error.m_pszEncoding) +
           " 文本，读到此行为止。";
}
