// Placeholder until the searches exist.
#include "cli/query.h"

#include <cstdio>

int RunQueries(const CliOptions&, CCliLoaderOwner&) {
    std::fputs("kelvaro-query: queries are not available yet\n", stderr);
    return 2;
}
