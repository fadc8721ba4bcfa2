// The SVG writer.
#include "picture/svg_writer.h"

#include <cmath>

#include "framework/encoding/gb18030_codec.h"
#include "framework/encoding/utf.h"

namespace {

// Builds the SVG document by appending to one string, in painting order: background, title, walks,
// links, legs, station dots, labels, scale bar, legend. Later elements cover earlier ones, so
// moving a group changes what stays visible. The Write helpers each append one part of the figure,
// sending numbers through Number, colours through Colour and a figure's texts through XmlText,
// which makes them fit for markup. EstimatedTextWidth stands apart from the writing: it is for the
// layout, before a figure exists.
const char* const kFontFamily = "'Microsoft YaHei UI', 'WenQuanYi Micro Hei', sans-serif";

// A coordinate to one decimal, without the locale's decimal sign.
std::string Number(double dValue) {
    // Rounds to whole tenths first, so 12.34 becomes 123 and then "12.3", while -0.04 becomes 0
    // and gets no minus sign.
    const long long nTenths = std::llround(dValue * 10);
    const long long nWhole = (nTenths < 0 ? -nTenths : nTenths);
    // The sign is written separately because -5 / 10 is 0 in integers, and -0.5 would lose its
    // minus.
    std::string text = (nTenths < 0 ? "-" : "") + std::to_string(nWhole / 10);
    if (nWhole % 10 != 0) text += "." + std::to_string(nWhole % 10);
    return text;
}

std::string Colour(FigureColour colour) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    // Takes six hex digits from the highest down, so leading zeros stay: 0x0072B2 gives "#0072B2".
    // Bits above the low 24 are ignored.
    for (int nShift = 20; nShift >= 0; nShift -= 4) text += kDigits[(colour >> nShift) & 0xF];
    return text;
}

std::string Points(const std::vector<CFigurePoint>& points) {
    std::string text;
    for (const CFigurePoint& point : points) {
        if (!text.empty()) text += ' ';
        text += Number(point.x) + "," + Number(point.y);
    }
    return text;
}

void WriteLine(std::string& out, const CFigureLine& line) {
    out += "<polyline points=\"" + Points(line.points) + "\" fill=\"none\" stroke=\"" + Colour(line.colour) +
           "\" stroke-width=\"" + Number(line.dWidth) + "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
    if (line.bDashed) out += " stroke-dasharray=\"6,4\"";
    out += "/>\n";
}

void WriteText(std::string& out, const CFigureText& text, FigureColour colour = 0x222222) {
    if (text.strText.IsEmpty()) return;
    if (text.bBacked) {
        // The backing must come before its text, or it would veil the letters; it reaches one
        // pixel past the box on the left and right.
        out += "<rect x=\"" + Number(text.box.left - 1) + "\" y=\"" + Number(text.box.top) + "\" width=\"" +
               Number(text.box.width + 2) + "\" height=\"" + Number(text.box.height) +
               "\" rx=\"2\" fill=\"#FFFFFF\" fill-opacity=\"0.85\"/>\n";
    }
    // SVG places text by its baseline, not its top, so y goes down by about one font size: 12.24
    // pixels for size 12.
    out += "<text x=\"" + Number(text.box.left) + "\" y=\"" + Number(text.box.top + text.dFontSize * 1.02) +
           "\" font-size=\"" + Number(text.dFontSize) + "\" fill=\"" + Colour(colour) + "\"";
    if (text.bBold) out += " font-weight=\"bold\"";
    out += ">" + XmlText(text.strText) + "</text>\n";
}

void WriteDot(std::string& out, const CFigureDot& dot) {
    out += "<circle cx=\"" + Number(dot.centre.x) + "\" cy=\"" + Number(dot.centre.y) + "\" r=\"" +
           Number(dot.dRadius) + "\" fill=\"" + Colour(dot.fill) + "\" stroke=\"" + Colour(dot.stroke) +
           "\" stroke-width=\"1.5\"/>\n";
    if (dot.strMark.IsEmpty()) return;
    // The mark scales with its circle: radius 10 gives size 12 and a baseline 4.56 below the
    // centre, which sets the character about mid-height, while text-anchor centres it sideways.
    const double dFontSize = dot.dRadius * 1.2;
    out += "<text x=\"" + Number(dot.centre.x) + "\" y=\"" + Number(dot.centre.y + dFontSize * 0.38) +
           "\" font-size=\"" + Number(dFontSize) + "\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"" +
           Colour(dot.stroke) + "\">" + XmlText(dot.strMark) + "</text>\n";
}

void WriteScaleBar(std::string& out, const CScaleBar& bar) {
    const double x1 = bar.start.x + bar.dLength, y = bar.start.y;
    out += "<g id=\"scale\">\n";
    // One polyline draws the bar and both upright end ticks, 4 pixels high.
    WriteLine(out, {{{bar.start.x, y - 4}, {bar.start.x, y}, {x1, y}, {x1, y - 4}}, 0x222222, 1.5, false});
    WriteText(out, bar.text);
    out += "</g>\n";
}

}  // namespace

std::string XmlText(const CString& text) {
    const std::string utf8 = utf16::ToUtf8(gb18030::ToUtf16(text.View(), gb18030::InvalidByte::replace));
    std::string out;
    // Going byte by byte is enough, since every byte of a multibyte UTF-8 character is 0x80 or
    // above and cannot match an escaped character. One pass also keeps the & of a written entity
    // from being escaped again.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char ch = utf8[i];
        if (ch == '&') out += "&amp;";
        else if (ch == '<') out += "&lt;";
        else if (ch == '>') out += "&gt;";
        else if (ch == '"') out += "&quot;";
        else if (ch == '\'') out += "&apos;";
        else if (static_cast<unsigned char>(ch) < 0x20 && ch != '\t') continue;
        else if (utf8.compare(i, 2, "\xEF\xBF") == 0 && i + 2 < utf8.size() &&
                 (utf8[i + 2] == '\xBE' || utf8[i + 2] == '\xBF')) {
            out += "\xEF\xBF\xBD";  // U+FFFE and U+FFFF are no XML characters
            // With the loop's own ++i this passes all three bytes of the replaced character.
            i += 2;
        } else out += ch;
    }
    return out;
}

double EstimatedTextWidth(const CString& text, double dFontSize) {
    const std::u16string wide = gb18030::ToUtf16(text.View(), gb18030::InvalidByte::replace);
    double dEms = 0;
    for (const char16_t unit : wide) {
        if (unit >= 0xDC00 && unit < 0xE000) continue;  // a pair's second half
        // "3路" at size 12 counts 0.55 + 1 = 1.55 ems, or 18.6 pixels. A surrogate pair counts one
        // em, through its first half.
        dEms += unit < 0x2E80 ? 0.55 : 1.0;
    }
    return dEms * dFontSize;
}

std::string PlanFigureSvg(const CPlanFigure& figure) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Number(figure.dWidth) +
           "\" height=\"" + Number(figure.dHeight) + "\" viewBox=\"0 0 " + Number(figure.dWidth) + " " +
           Number(figure.dHeight) + "\" font-family=\"" + kFontFamily + "\">\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + Number(figure.dWidth) + "\" height=\"" + Number(figure.dHeight) +
           "\" fill=\"#FFFFFF\"/>\n";
    WriteText(out, figure.title);
    out += "<g id=\"walks\">\n";
    for (const CFigureLine& line : figure.walks) WriteLine(out, line);
    out += "</g>\n<g id=\"links\">\n";
    for (const CFigureLine& line : figure.links) WriteLine(out, line);
    out += "</g>\n<g id=\"legs\">\n";
    for (const CFigureLine& line : figure.legs) WriteLine(out, line);
    out += "</g>\n<g id=\"stations\">\n";
    for (const CFigureDot& dot : figure.dots) WriteDot(out, dot);
    out += "</g>\n<g id=\"labels\">\n";
    for (const CFigureText& label : figure.labels) WriteText(out, label);
    out += "</g>\n";
    // A schematic has no scale bar, so its document has no scale group.
    if (figure.scaleBar) WriteScaleBar(out, *figure.scaleBar);
    out += "<g id=\"legend\">\n";
    for (const CLegendItem& item : figure.legend) {
        WriteLine(out, item.sample);
        WriteText(out, item.text);
    }
    out += "</g>\n</svg>\n";
    return out;
}
