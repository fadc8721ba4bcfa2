// The wording of every answer line, in one place for both engines. A line
// is written through a sink as its pieces (names and fixed texts): the plain
// scans append each line to the result as they find it (CLineWriter); the
// indexed engine counts a level's bytes first (CLineCounter) and then writes
// it into room of exactly that size. The names are passed in the loops'
// terms: J a route at the start, K and M routes in between, L or R a route
// at the end, T0 to T2 the stations where the rider changes.
#pragma once

#include <cstddef>
#include <string_view>

#include "framework/core/exceptions.h"
#include "framework/core/text.h"

// Adds up the bytes of the lines it is given. Past the most a text can
// hold it stops the count with CTextTooLongException, which writing them would
// end in anyway, rather than walk on through lines never to be written.
class CLineCounter {
public:
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        ((m_nBytes += Length(pieces)), ...);
        if (m_nBytes > CString::kMaxLength) throw CTextTooLongException();
    }
    std::size_t Bytes() const { return m_nBytes; }

private:
    static std::size_t Length(const CString& str) { return static_cast<std::size_t>(str.GetLength()); }
    template <std::size_t N>
    static std::size_t Length(const char (&)[N]) { return N - 1; }

    std::size_t m_nBytes = 0;
};

// Appends the lines it is given to a text.
class CLineWriter {
public:
    explicit CLineWriter(CString& text) : m_text(text) {}
    template <typename... Pieces>
    void Line(const Pieces&... pieces) {
        (Append(pieces), ...);
    }

private:
    void Append(const CString& str) { m_text.Append(str.View()); }
    template <std::size_t N>
    void Append(const char (&literal)[N]) { m_text.Append(std::string_view(literal, N - 1)); }

    CString& m_text;
};

namespace answer_lines {

// Station to station.
template <typename Sink>
void StopToStopDirect(Sink& sink, const CString& strL) {
    sink.Line(strL, " 路可直达\r\n");
}
template <typename Sink>
void StopToStopOneChange(Sink& sink, const CString& strJ, const CString& strT, const CString& strL) {
    sink.Line(strJ, " 路到 ", strT, " 转 ", strL, " 路可达\r\n");
}
template <typename Sink>
void StopToStopTwoChanges(Sink& sink, const CString& strJ, const CString& strT1, const CString& strK,
                          const CString& strT2, const CString& strL) {
    sink.Line(strJ, " 路到 ", strT1, " 转 ", strK, " 路到 ", strT2, " 再转 ", strL, " 路可达\r\n");
}
template <typename Sink>
void StopToStopThreeChanges(Sink& sink, const CString& strJ, const CString& strT0, const CString& strK,
                            const CString& strT1, const CString& strM, const CString& strT2, const CString& strL) {
    sink.Line(strJ, " 路到 ", strT0, " 转 ", strK, " 路到 ", strT1, " 转 ", strM, " 路到 ", strT2, " 再转 ", strL,
              " 路可达\r\n");
}

// Route to route: the lines name only what lies between the two routes.
template <typename Sink>
void RouteToRouteOneChange(Sink& sink, const CString& strT) {
    sink.Line("在 ", strT, " 转车\r\n");
}
template <typename Sink>
void RouteToRouteTwoChanges(Sink& sink, const CString& strT1, const CString& strK, const CString& strT2) {
    sink.Line("在 ", strT1, " 转 ", strK, " 路到 ", strT2, " 再转\r\n");
}
template <typename Sink>
void RouteToRouteThreeChanges(Sink& sink, const CString& strT0, const CString& strK, const CString& strT1,
                              const CString& strM, const CString& strT2) {
    sink.Line("在 ", strT0, " 转 ", strK, " 路到 ", strT1, " 转 ", strM, " 路到 ", strT2, " 再转\r\n");
}

// Station to route: the rider starts at the station on a serving route J.
struct CStopToRouteLines {
    template <typename Sink>
    static void Direct(Sink& sink, const CString& strR, const CString&) {
        sink.Line("在本站乘坐 ", strR, " 路\r\n");
    }
    template <typename Sink>
    static void OneChange(Sink& sink, const CString& strJ, const CString& strT, const CString& strR) {
        sink.Line("在本站乘坐 ", strJ, " 路到 ", strT, " 站转乘 ", strR, " 路\r\n");
    }
    template <typename Sink>
    static void TwoChanges(Sink& sink, const CString& strJ, const CString& strT1, const CString& strK,
                           const CString& strT2, const CString& strR) {
        sink.Line("在本站乘坐 ", strJ, " 路到 ", strT1, " 站转乘 ", strK, " 路到 ", strT2, " 站转乘 ", strR, " 路\r\n");
    }
    template <typename Sink>
    static void ThreeChanges(Sink& sink, const CString& strJ, const CString& strT0, const CString& strK,
                             const CString& strT1, const CString& strM, const CString& strT2, const CString& strR) {
        sink.Line("在本站乘坐 ", strJ, " 路到 ", strT0, " 站转乘 ", strK, " 路到 ", strT1, " 站转乘 ", strM, " 路到 ",
                  strT2, " 站再转乘 ", strR, " 路\r\n");
    }
};

// Route to station: the rider comes from R, so the routes are written in
// riding order, the innermost loop's route first and the serving route J
// last; the arguments stay in the loops' terms.
struct CRouteToStopLines {
    template <typename Sink>
    static void Direct(Sink& sink, const CString&, const CString& strStation) {
        sink.Line("本路车可以直达 ", strStation, " 站\r\n");
    }
    template <typename Sink>
    static void OneChange(Sink& sink, const CString& strJ, const CString& strT, const CString&) {
        sink.Line("乘本路车到 ", strT, " 站转乘 ", strJ, " 路可达\r\n");
    }
    template <typename Sink>
    static void TwoChanges(Sink& sink, const CString& strJ, const CString& strT1, const CString& strK,
                           const CString& strT2, const CString&) {
        sink.Line("乘本路车到 ", strT2, " 站转乘 ", strK, " 路到 ", strT1, " 站转乘 ", strJ, " 路可达\r\n");
    }
    template <typename Sink>
    static void ThreeChanges(Sink& sink, const CString& strJ, const CString& strT0, const CString& strK,
                             const CString& strT1, const CString& strM, const CString& strT2, const CString&) {
        sink.Line("乘本路车到 ", strT2, " 站转乘 ", strM, " 路到 ", strT1, " 站转乘 ", strK, " 路到 ", strT0,
                  " 站再转乘 ", strJ, " 路可达\r\n");
    }
};

}  // namespace answer_lines
