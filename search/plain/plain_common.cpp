// The texts of the searches and the lookup the plain kinds share.
#include "search/plain/plain_common.h"

#include "search/common/search_kinds.h"

const char* const kMsgEnterStartAndEnd = "请先输入起点、终点站名或线路！";
const char* const kMsgSameStation = "同一站点！";
const char* const kMsgSameRoute = "同一线路！";
const char* const kMsgUnknownRoute = "输入的线路号错误！";
const char* const kMsgNoRoute = "无法查到合适的路线！";

namespace plain_search {

int FindRouteIndex(const CRouteTable& table, const CString& strName, int nCount) {
    for (int i = 0; i < nCount; ++i) {
        if (RouteName(table, i) == strName) return i;
    }
    return -1;
}

}  // namespace plain_search
