// Parsing of kelvaro-query's arguments.
#include "cli/options.h"

#include <string>

#include "import/feed/feed_format.h"
#include "import/osm/osm_text.h"

namespace {

// The help up to the OpenStreetMap extract's endings, which come from the
// list of formats that the window's open dialog shows too, and after them.
const char kUsageBeforeOsmEndings[] =
    "usage: kelvaro-query [--max-changes N] [--plans [--top N] [--json] [--by ORDER] [--walk M]\n"
    "                     [--svg DIR]] [--raw] [--encoding NAME] [--coords FILE] DATAFILE START END\n"
    "       kelvaro-query --batch [--max-changes N] [--plans [--top N] [--json] [--by ORDER]\n"
    "                     [--walk M] [--svg DIR]] [--raw] [--encoding NAME] [--coords FILE] DATAFILE\n"
    "       kelvaro-query --dump [--raw] [--encoding NAME] DATAFILE\n"
    "       kelvaro-query --stations [--raw] [--encoding NAME] DATAFILE\n"
    "       kelvaro-query --find TEXT [--raw] [--encoding NAME] DATAFILE\n"
    "       kelvaro-query --import-gtfs FEED [-o OUTFILE] [--geojson FILE] [--encoding NAME]\n"
    "       kelvaro-query --import-cptond FOLDER... [-o OUTFILE] [--geojson FILE] [--encoding NAME]\n"
    "       kelvaro-query --import-osm FILE [-o OUTFILE] [--geojson FILE] [--encoding NAME]\n"
    "                     [--osm-routes LIST] [--osm-name-keys LIST]\n"
    "       kelvaro-query --help | --version\n"
    "\n"
    "  START and END each name a station, or a route when they begin with \"$\".\n"
    "  --max-changes N  transfer limit, 0 to 3 (default 2)\n"
    "  --plans          between two stations, the plans a rider can follow: each line\n"
    "                   is routes that run that way, with the stops of every leg,\n"
    "                   in the order --by chooses; lines listed both\n"
    "                   ways (the same name before \"(\") count as one-way each, a\n"
    "                   route ending where it starts as a loop; routes that ride\n"
    "                   alike are shown together, joined by \"/\"\n"
    "  --by ORDER       with --plans, the order: changes (fewest changes, then the\n"
    "                   shortest time; the default), time (shortest time, among plans\n"
    "                   with at most one change more than the fewest) or walk (least\n"
    "                   walking, among the same plans as time); with coordinates each\n"
    "                   plan tells its walks and its time (a stop 15 km/h, a walk\n"
    "                   75 m a minute, 5 minutes a change), without them 3 minutes\n"
    "                   a stop and no walk\n"
    "  --walk M         with --plans and coordinates, the longest walk between two\n"
    "                   stations in metres, 0 to 2000 (default 400, 0: never walk);\n"
    "                   plans may walk to the first station, between legs, from the\n"
    "                   last, or all the way\n"
    "  --top N          at most N plans (default 10, 0 for all); each plan is written\n"
    "                   as soon as its place is known\n"
    "  --json           with --plans: one JSON object a query, one a line, in UTF-8;\n"
    "                   in a batch, {\"line\": N, \"error\": ...} for a line that is\n"
    "                   not a query, so there is one line out for every line in\n"
    "  --svg DIR        with --plans: the picture of each plan shown, as DIR/plan-I.svg\n"
    "                   (in a batch DIR/LINE-plan-I.svg): its legs and walks on the\n"
    "                   stations' locations, or a schematic where a station has none\n"
    "  --batch          queries from standard input, one a line: START, TAB, END\n"
    "  --dump           every route of the file: name, then TAB and each station\n"
    "  --stations       every distinct station, in order of first appearance\n"
    "  --find TEXT      the stations and routes whose names TEXT spells in pinyin\n"
    "                   (syllables, first letters, zh ch sh), best first; a TEXT\n"
    "                   that is not pinyin finds the entries beginning with it\n"
    "  --raw            arguments and output are the data file's bytes unchanged\n"
    "  --encoding NAME  the data file's encoding (default: detected, GBK, UTF-8 or UTF-16)\n"
    "  --coords FILE    the stations' coordinates (GeoJSON points named like the stations);\n"
    "                   default: the data file's name with .geojson for its ending, read\n"
    "                   when it exists; a file that cannot be used is reported on one line\n"
    "                   and the data answers as without it\n"
    "  --import-gtfs    converts the GTFS feed FEED (a folder of .txt tables, or a .zip of them)\n"
    "                   into a data file, written to OUTFILE or standard output\n"
    "  --import-cptond  converts one city's CPTOND-2025 shapefile folders (bus, metro)\n"
    "                   into one data file, written to OUTFILE or standard output\n"
    "  --import-osm     converts the route relations of the OpenStreetMap extract FILE\n"
    "                   (";
// Follows straight after the list of endings and closes the parenthesis the first part leaves
// open, so the parts fit only in the order UsageText joins them.
const char kUsageAfterOsmEndings[] =
    ") in the same way\n"
    "  --geojson FILE   where an import writes its coordinates file (each station's mean\n"
    "                   location); default: beside OUTFILE with .geojson for its ending,\n"
    "                   none when writing to standard output\n"
    "  --osm-routes LIST     route=* values that make lines, comma-separated (default\n"
    "                        bus,trolleybus,minibus,share_taxi,tram,light_rail,subway,monorail)\n"
    "  --osm-name-keys LIST  tags a name is taken from, first found wins (default\n"
    "                        name:zh-Hans,name:zh-CN,name:zh,name)\n";

// ".osm.pbf, .osm, ...".
std::string OsmEndingsText() {
    // The separator goes before each ending but the first, so the list neither begins nor ends
    // with a comma.
    std::string text;
    for (const char* ending : OpenFormatOf(FeedFormat::osm).endings) {
        text += (text.empty() ? "" : ", ") + std::string(ending);
    }
    return text;
}

// Exactly one digit from 0 to 3, so "", "03" and "+2" all fail. On failure value is left as it
// was.
bool ParseMaxChanges(const std::string& text, int& value) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '3') return false;
    value = text[0] - '0';
    return true;
}

// A count of plans: decimal digits, at most 9 of them.
bool ParsePlanCount(const std::string& text, int& value) {
    // Nine digits keep the number at 999999999 or less, which fits a 32-bit int, and with the
    // tests for empty text and other characters this means std::stoi cannot throw. Signs and
    // blanks are not digits, so "-1" and " 5" are refused.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return true;
}

// An order of plans by its name.
bool ParsePlanOrder(const std::string& text, PlanOrder& order) {
    // The match is exact, case included: "Time" is refused, and order then keeps its value.
    if (text == "changes") {
        order = PlanOrder::changes;
    } else if (text == "time") {
        order = PlanOrder::time;
    } else if (text == "walk") {
        order = PlanOrder::walk;
    } else {
        return false;
    }
    return true;
}

// A walking limit: decimal digits, 0 to kMaxWalkMetres.
bool ParseWalkMetres(const std::string& text, int& value) {
    // Four digits are enough for the limit and keep std::stoi in range. The length counts leading
    // zeros, so "0400" is 400 but "00400" is refused.
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    // The number is already stored when it proves too large, so value must not be used after
    // false; ParseCliOptions stops there.
    return value <= kMaxWalkMetres;
}

// --plans, --top and --json belong to the queries, and JSON is UTF-8.
bool CheckPlanOptions(const CliOptions& options, std::string& error) {
    // Needs the finished options, since the mode and --plans may follow the options that depend on
    // them: "--json --plans" is as good as "--plans --json". The first clash found is the one
    // reported, and error is untouched when there is none.
    const bool querying = options.mode == CliOptions::Mode::query || options.mode == CliOptions::Mode::batch;
    if (options.plans && !querying) {
        error = "--plans is only for queries and --batch";
    } else if (options.topGiven && !options.plans) {
        // The flag is tested and not the count, because "--top 10" only repeats the default and
        // must still be refused without --plans. --by and --walk have flags for the same reason.
        error = "--top is only for --plans";
    } else if (options.json && !options.plans) {
        error = "--json is only for --plans";
    } else if (!options.svgFolder.empty() && !options.plans) {
        // No flag is needed here: --svg refuses an empty folder, so a folder that is not empty
        // means the option was given.
        error = "--svg is only for --plans";
    } else if (options.byGiven && !options.plans) {
        error = "--by is only for --plans";
    } else if (options.walkGiven && !options.plans) {
        error = "--walk is only for --plans";
    } else if (options.json && options.raw) {
        error = "--json cannot be combined with --raw (JSON is UTF-8)";
    } else {
        return true;
    }
    return false;
}

}  // namespace

// Put together on each call, so the endings shown are those of the format list the import itself
// belongs to.
std::string UsageText() { return kUsageBeforeOsmEndings + OsmEndingsText() + kUsageAfterOsmEndings; }

// Reads the arguments in one pass and judges their combinations afterwards, so options may come in
// any order and may stand after the positional arguments. args must not include the program's
// name, as the first entry is parsed like the others. On false, error holds the reason and options
// may be half filled. When an option with a value is repeated, the last one counts.
bool ParseCliOptions(const std::vector<std::string>& args, CliOptions& options, std::string& error) {
    std::vector<std::string> positional;
    bool modeGiven = false;
    auto setMode = [&](CliOptions::Mode mode, const std::string& flag) {
        // The same mode may be named twice, but two different ones clash, even "--dump --help".
        // modeGiven is needed because options.mode has a value before any flag is read, and the
        // first flag must be free to replace it.
        if (modeGiven && options.mode != mode) {
            error = flag + " cannot be combined with another mode";
            return false;
        }
        options.mode = mode;
        modeGiven = true;
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything behind the marker is positional, so a station named "--x" can be given
            // after it. The 1 skips the marker itself; if it is the last argument, the range is
            // empty.
            positional.insert(positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        }
        if (arg == "--help" || arg == "-h") {
            if (!setMode(CliOptions::Mode::help, arg)) return false;
        } else if (arg == "--version") {
            if (!setMode(CliOptions::Mode::version, arg)) return false;
        } else if (arg == "--dump") {
            if (!setMode(CliOptions::Mode::dump, arg)) return false;
        } else if (arg == "--stations") {
            if (!setMode(CliOptions::Mode::stations, arg)) return false;
        } else if (arg == "--batch") {
            if (!setMode(CliOptions::Mode::batch, arg)) return false;
        } else if (arg == "--find") {
            if (!setMode(CliOptions::Mode::find, arg)) return false;
            if (i + 1 >= args.size()) {
                error = "--find needs a text";
                return false;
            }
            // The next argument is taken as it is, even when it is empty or looks like an option:
            // "--find --raw" searches for "--raw". The increment keeps the loop from reading it
            // again.
            options.findText = args[++i];
        } else if (arg == "--import-gtfs") {
            if (!setMode(CliOptions::Mode::importGtfs, arg)) return false;
        } else if (arg == "--import-cptond") {
            if (!setMode(CliOptions::Mode::importCptond, arg)) return false;
        } else if (arg == "--import-osm") {
            if (!setMode(CliOptions::Mode::importOsm, arg)) return false;
        } else if (arg == "--osm-routes" || arg == "--osm-name-keys") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            // A reference, so the assignment below lands in the chosen option; a repeated option
            // replaces its earlier list and does not add to it.
            std::vector<std::string>& list = arg == "--osm-routes" ? options.osmRoutes : options.osmNameKeys;
            list = SplitOsmList(args[++i]);
            // An empty list later means that the option was not given, both here and in the check
            // against the mode, so a value without items is refused.
            if (list.empty()) {
                error = arg + " needs at least one item";
                return false;
            }
        } else if (arg == "-o") {
            if (i + 1 >= args.size()) {
                error = "-o needs a file name";
                return false;
            }
            options.outFile = args[++i];
            // An empty outFile stands for standard output, so an empty name is refused here and
            // does not quietly send the data there.
            if (options.outFile.empty()) {
                error = "-o needs a file name";
                return false;
            }
        } else if (arg == "--svg") {
            // Looks at the value before taking it; an empty folder could not be told from a
            // missing option afterwards.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = "--svg needs a folder";
                return false;
            }
            options.svgFolder = args[++i];
        } else if (arg == "--geojson" || arg == "--coords") {
            // Both paths use empty for "not given": CoordinatesPathOf would otherwise fall back to
            // the file beside OUTFILE without a word.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a file name";
                return false;
            }
            (arg == "--geojson" ? options.geojsonFile : options.coordsFile) = args[++i];
        } else if (arg == "--raw") {
            options.raw = true;
        } else if (arg == "--plans") {
            options.plans = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--top") {
            // The bounds test comes first and short-circuits, so the index moves on only when
            // there is a value to read. --by and --walk take theirs in the same way.
            if (i + 1 >= args.size() || !ParsePlanCount(args[++i], options.planCount)) {
                error = "--top takes a number of plans, 0 for all";
                return false;
            }
            options.topGiven = true;
        } else if (arg == "--by") {
            if (i + 1 >= args.size() || !ParsePlanOrder(args[++i], options.planOrder)) {
                error = "--by takes changes, time or walk";
                return false;
            }
            options.byGiven = true;
        } else if (arg == "--walk") {
            if (i + 1 >= args.size() || !ParseWalkMetres(args[++i], options.walkMetres)) {
                error = "--walk takes metres from 0 to 2000";
                return false;
            }
            options.walkGiven = true;
        } else if (arg == "--max-changes" || arg == "--encoding") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            // Any name is accepted at this point. Whether the encoding exists shows only when a
            // converter is made for it, as in RunImport, which answers an unknown one with the
            // usage status.
            if (arg == "--encoding") {
                options.encoding = value;
                options.encodingGiven = true;
            } else if (!ParseMaxChanges(value, options.maxChanges)) {
                error = "--max-changes takes 0, 1, 2 or 3";
                return false;
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg.compare(0, 2, "--") == 0) {
            // Only arguments that begin with two dashes get here, so a mistyped long option is not
            // mistaken for a file or a station.
            error = "unknown option " + arg;
            return false;
        } else {
            // Takes in single-dash arguments other than -h and -o too, so a name like "-5" needs
            // no "--" before it.
            positional.push_back(arg);
        }
    }
    using Mode = CliOptions::Mode;
    // Leaves before the checks on combinations and on the number of arguments, so "--help --json"
    // still shows the help. Errors met while reading have already returned: "--help --foo" fails.
    if (options.mode == Mode::help || options.mode == Mode::version) return true;
    const bool importing = options.mode == Mode::importGtfs || options.mode == Mode::importCptond ||
                           options.mode == Mode::importOsm;
    // Here and in the checks below, a value that is not empty is the sign that the option was
    // given, which holds because each of these options refuses an empty one.
    if (!options.outFile.empty() && !importing) {
        error = "-o is only for --import-gtfs, --import-cptond and --import-osm";
        return false;
    }
    if (!options.geojsonFile.empty() && !importing) {
        error = "--geojson is only for --import-gtfs, --import-cptond and --import-osm";
        return false;
    }
    // main loads coordinates only on the way to RunQueries, so in the other modes the file would
    // go unread.
    if (!options.coordsFile.empty() && options.mode != Mode::query && options.mode != Mode::batch) {
        error = "--coords is only for queries and --batch";
        return false;
    }
    if ((!options.osmRoutes.empty() || !options.osmNameKeys.empty()) && options.mode != Mode::importOsm) {
        error = "--osm-routes and --osm-name-keys are only for --import-osm";
        return false;
    }
    // error has been set by the time this returns false.
    if (!CheckPlanOptions(options, error)) return false;
    // The one mode that takes any number of sources, so it returns before the exact count below.
    // Its paths go into folders, and dataFile is not set.
    if (options.mode == Mode::importCptond) {
        if (positional.empty()) {
            error = "no folder given";
            return false;
        }
        options.folders = positional;
        return true;
    }
    // A query needs the data file, START and END. The others need one path: --batch reads its
    // queries from standard input, and --find has already taken its text as the option's value.
    const std::size_t wanted = options.mode == Mode::query ? 3 : 1;
    if (positional.size() != wanted) {
        // With nothing given, the message names what is missing for the mode; any other wrong
        // count gets the general wording. A query with two arguments says "wrong number of
        // arguments", one with none says "no data file given".
        error = !positional.empty()                  ? "wrong number of arguments"
                : options.mode == Mode::importGtfs ? "no feed given"
                : options.mode == Mode::importOsm  ? "no OSM file given"
                                                   : "no data file given";
        return false;
    }
    // The count check above makes these indexes valid: one entry in every mode that gets here,
    // three for a query. For an import this is the feed or the extract, not a finished data file.
    options.dataFile = positional[0];
    if (options.mode == Mode::query) {
        options.start = positional[1];
        options.end = positional[2];
    }
    return true;
}
