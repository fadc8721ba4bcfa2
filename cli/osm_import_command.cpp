// The OSM import command: the options' lists, then the runner.
#include "cli/osm_import_command.h"

#include "cli/import_command.h"
#include "import/osm/osm_messages.h"

// Starts from the importer's default options, replaces the route types or name keys only when the
// command line gave a list, and passes the shared runner a callback that sets the progress and
// converts the data file.
int RunOsmImport(const CliOptions& options) {
    COsmImportOptions osmOptions = DefaultOsmImportOptions();
    if (!options.osmRoutes.empty()) osmOptions.routeTypes = options.osmRoutes;
    if (!options.osmNameKeys.empty()) osmOptions.nameKeys = options.osmNameKeys;
    const auto convert = [&](const EncodeFunction& encode, CImportProgress* progress) {
        osmOptions.progress = progress;
        return ConvertOsmFile(options.dataFile, osmOptions, encode);
    };
    return RunImport(options, {options.dataFile}, convert, kOsmMsgOutputIsSource);
}
