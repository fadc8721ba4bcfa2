// kelvaro-query's query modes: the answers over the loaded search go to
// standard output.
#include "cli/query.h"

#include <cstdio>
#include <iostream>

#include "cli/console.h"
#include "cli/data_encoding.h"
#include "cli/query_runner.h"

int RunQueries(const CliOptions& options, CCliSearch& search) {
    const std::string dataEncoding = LoadedTextEncoding(options);
    const CQueryCodec codec(options.raw, dataEncoding, TerminalEncoding(), ArgumentEncoding());
    if (!codec.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return 2;  // wrong usage
    }
    search.m_nMaxChgTime = options.maxChanges;
    search.m_bRankedPlans = options.plans;
    search.m_nPlanCount = options.planCount;
    search.m_planOrder = options.planOrder;
    search.m_nWalkMetres = options.walkMetres;

    // A console is written wide; elsewhere the standard streams take bytes.
    // JSON is UTF-8 whatever the data's encoding.
    const std::string jsonEncoding = "UTF-8";
    const CTextConverter toUtf8(dataEncoding, jsonEncoding);
    CConsoleStreamBuf outConsole(stdout, options.raw, options.json ? jsonEncoding : dataEncoding);
    CConsoleStreamBuf errConsole(stderr, options.raw, dataEncoding);
    std::ostream out(outConsole.IsConsole() ? &outConsole : std::cout.rdbuf());
    std::ostream err(errConsole.IsConsole() ? &errConsole : std::cerr.rdbuf());
    CQueryRunner runner(search, codec, out, err);
    if (options.json) runner.WriteJson(toUtf8);
    if (!options.svgFolder.empty()) runner.WriteSvg(options.svgFolder);
    const int status =
        options.mode == CliOptions::Mode::batch ? runner.AnswerBatch(std::cin) : runner.AnswerOne(options.start, options.end);
    out.flush();
    err.flush();
    return status;
}
