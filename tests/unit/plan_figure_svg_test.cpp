// The picture as SVG: its texts in UTF-8, and the document read back by
// xmllint (well-formed, every labelled station as text, one polyline per leg
// through its stations in order, walks dashed) and rendered by rsvg-convert
// into the build folder, where a person can look at it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "picture/plan_figure.h"
#include "picture/svg_writer.h"
#include "picture_test_plans.h"

namespace {

// Checks the SVG writer from two sides: XmlText directly on awkward bytes, and whole pictures
// through outside tools. The second part lays out a plan, writes its SVG to a file, reads values
// back with xmllint's XPath and compares them with the figure in memory, then renders the file. It
// relies on popen and a POSIX shell, so it is left out on Windows, and a tool that is not
// installed skips the checks that need it.
TEST(SvgTextTest, HeldTextBecomesEscapedUtf8) {
    const std::pair<CString, std::string> cases[] = {
        {"火车站", u8"火车站"},
        {"a&b<c>\"d'", "a&amp;b&lt;c&gt;&quot;d&apos;"},
        {CString("\x81\x30\x81\x30", 4), "\xC2\x80"},   // a four-byte GB18030 character
        {"A\x01" "B\x1F" "C", "ABC"},                    // no control characters in XML 1.0
        {CString("\xFF", 1), "\xEF\xBF\xBD"},            // a byte that starts nothing
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(XmlText(text), expected) << text.Bytes();
}

#ifndef _WIN32

// Runs a command and answers its standard output; status receives the exit status.
std::string RunCommand(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    // A null pipe means the shell could not be started; a command the shell cannot find still
    // gives a pipe and shows up as a nonzero status.
    if (!pipe) {
        status = -1;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // pclose waits for the command to end, so it comes after the output is read to its end; 0
    // means the command exited with 0.
    status = pclose(pipe);
    return output;
}

bool HaveCommand(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

std::vector<CFigurePoint> ParsePoints(const std::string& text) {
    std::vector<CFigurePoint> points;
    std::istringstream in(text);
    // Reading by whitespace splits "1.5,2 3,4" into two pairs and swallows the newline xmllint
    // puts after its answer.
    for (std::string pair; in >> pair;) {
        const std::size_t comma = pair.find(',');
        points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    return points;
}

// The parameter chooses the drawing: true the map, false the schematic.
class PlanFigureSvgTest : public ::testing::TestWithParam<bool> {};

TEST_P(PlanFigureSvgTest, ReadsBackAsTheFigure) {
    if (!HaveCommand("xmllint")) GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
    const bool bMap = GetParam();
    const CPlanFigureInput plan = bMap ? LocatedTestPlan() : PartlyLocatedTestPlan();
    const CPlanFigure figure = LayOutPlanFigure(plan, 720, 540, EstimatedTextWidth);
    const std::string stem = std::string(KELVARO_BINARY_DIR) + "/picture-" + (bMap ? "map" : "schematic");
    const std::string svgPath = stem + ".svg";
    {
        // The inner block closes the stream, which flushes the file before xmllint opens it.
        std::ofstream out(svgPath, std::ios::binary);
        out << PlanFigureSvg(figure);
        ASSERT_TRUE(out.good()) << svgPath;
    }
    int status = 0;
    RunCommand("xmllint --noout '" + svgPath + "' 2>&1", status);
    ASSERT_EQ(status, 0) << svgPath << " is not well-formed XML";

    // The expression stands in double quotes for the shell, so its own strings use single quotes.
    // Elements are matched by local-name() because a bare name in XPath 1.0 does not match an
    // element in a namespace.
    auto xpath = [&](const std::string& expression) {
        return RunCommand("xmllint --xpath \"" + expression + "\" '" + svgPath + "' 2>/dev/null", status);
    };
    const std::string texts = xpath("//*[local-name()='text']/text()");
    for (const CString& name : TestPlanLabelledNames()) EXPECT_NE(texts.find(XmlText(name)), std::string::npos) << name.Bytes();

    EXPECT_EQ(xpath("count(//*[@id='legs']/*[local-name()='polyline'])"), std::to_string(figure.legs.size()) + "\n");
    for (std::size_t i = 0; i < figure.legs.size(); ++i) {
        // XPath counts positions from 1, hence i + 1 for leg i.
        const std::string points =
            xpath("string(//*[@id='legs']/*[local-name()='polyline'][" + std::to_string(i + 1) + "]/@points)");
        const std::vector<CFigurePoint> read = ParsePoints(points);
        ASSERT_EQ(read.size(), figure.legs[i].points.size()) << points;
        for (std::size_t k = 0; k < read.size(); ++k) {
            // Coordinates rounded to one decimal move by at most 0.05, which this tolerance lets
            // through.
            EXPECT_NEAR(read[k].x, figure.legs[i].points[k].x, 0.051);
            EXPECT_NEAR(read[k].y, figure.legs[i].points[k].y, 0.051);
        }
    }
    EXPECT_EQ(xpath("count(//*[@id='walks']/*[local-name()='polyline'][@stroke-dasharray])"),
              std::to_string(plan.walks.size()) + "\n");

    // Skipping only here keeps the XML checks above in force without the renderer.
    if (!HaveCommand("rsvg-convert")) GTEST_SKIP() << "rsvg-convert is not installed (Debian package librsvg2-bin)";
    RunCommand("rsvg-convert -o '" + stem + ".png' '" + svgPath + "' 2>&1", status);
    EXPECT_EQ(status, 0);
}

INSTANTIATE_TEST_SUITE_P(MapAndSchematic, PlanFigureSvgTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Map" : "Schematic"; });

#endif

}  // namespace
