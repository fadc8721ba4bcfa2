// The OSM import command: the options' lists, then the runner.
#include "cli/osm_import_command.h"

#include "cli/import_command.h"
#include "import/osm/osm_error.h"
#include "import/osm/osm_import.h"
#include "import/osm/osm_messages.h"

int RunOsmImport(const CliOptions& options) {
    COsmImportOptions osmOptions = DefaultOsmImportOptions();
    if (!options.osmRoutes.empty()) osmOptions.routeTypes = options.osmRoutes;
    if (!options.osmNameKeys.empty()) osmOptions.nameKeys = options.osmNameKeys;
    const auto convert = [&](const EncodeFunction& encode) {
        CConversion conversion;
        try {
            conversion.message = DescribeOsmSummary(ImportOsmFile(options.dataFile, osmOptions, encode, conversion.bytes));
            conversion.converted = true;
        } catch (const COsmError& error) {
            conversion.message = DescribeOsmError(options.dataFile, error);
        }
        return conversion;
    };
    return RunImport(options, {options.dataFile}, convert, kOsmMsgOutputIsSource);
}
