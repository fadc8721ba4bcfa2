// Naming lines: the rules every importer shares once a line has its name.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The answers add 路 after a line's name, so a name that already carries it
// would read "655路 路到 …": one 路 right before the first "(" or "（" is
// removed, or a final 路 when there is no parenthesis, unless that would
// leave the name empty. UTF-8.
std::string WithoutRoadMarker(const std::string& name);

// Lines that share a name each get "_" + their own suffix (a route id), so
// that every line can be told apart in the answers; a line without a
// suffix keeps its name.
void MakeLineNamesDistinct(std::vector<std::string>& names, const std::vector<std::optional<std::string>>& suffixes);
