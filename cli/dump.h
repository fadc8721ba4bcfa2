// --dump and --stations: how Kelvaro reads a data file.
#pragma once

#include "cli/output.h"
#include "route/route_table.h"

// One line per route in table order: the name, then TAB and each station.
void DumpRoutes(const CRouteTable& table, CTextOutput& out);
// Every distinct station (exact equality), in order of first appearance.
void DumpStations(const CRouteTable& table, CTextOutput& out);
