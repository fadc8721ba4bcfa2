// kelvaro-query's query modes: the answers over the loaded search go to
// standard output.
#include "cli/query.h"

#include <cstdio>
#include <iostream>

#include "cli/query_runner.h"

int RunQueries(const CliOptions& options, CCliSearch& search) {
    const CQueryCodec codec(options.raw, options.encoding, TerminalEncoding());
    if (!codec.IsValid()) {
        std::fprintf(stderr, "kelvaro-query: unknown encoding %s\n", options.encoding.c_str());
        return 2;  // wrong usage
    }
    search.m_nMaxChgTime = options.maxChanges;

    CQueryRunner runner(search, codec, std::cout, std::cerr);
    if (options.mode == CliOptions::Mode::batch) return runner.AnswerBatch(std::cin);
    return runner.AnswerOne(options.start, options.end);
}
