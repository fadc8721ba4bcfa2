// Each entry's picture laid out at a fixed size and written whole.
#include "cli/plan_svg_files.h"

#include "framework/core/file_error_text.h"
#include "framework/core/output_file.h"
#include "picture/figure_from_plan.h"
#include "picture/plan_figure.h"
#include "picture/svg_writer.h"

// Writes one SVG picture per entry while passing the entry on to the next sink. StartQuery must
// come first, as it sets that sink and the line number used in the names. A failed picture is only
// recorded, so later entries still follow.
std::string CPlanSvgFiles::PathOf(int nNumber) const {
    std::string name = "plan-" + std::to_string(nNumber) + ".svg";
    if (m_nLine > 0) name = std::to_string(m_nLine) + "-" + name;
    if (m_folder.empty() || m_folder.back() == '/' || m_folder.back() == '\\') return m_folder + name;
    return m_folder + "/" + name;
}

void CPlanSvgFiles::Entry(int nNumber, const CPlanEntry& entry) {
    // Passed on before the picture is laid out and written.
    m_pNext->Entry(nNumber, entry);
    const CPlanFigure figure = LayOutPlanFigure(FigureFromPlan(entry), kWidth, kHeight, EstimatedTextWidth);
    const std::string path = PathOf(nNumber);
    COutputFileError error;
    if (!WriteFileWhole(path, PlanFigureSvg(figure), error)) {
        m_failures.push_back({path, OutputFileReason(error)});
    }
}
