// The ranked plans against the ordinary search on Guangzhou's network: one
// batch of 200 random station pairs at transfer limit 3, answered in either
// mode in the same run, as the window and kelvaro-query answer them; and, on
// the same pairs at the default limit, how many of the ordinary answer's
// itineraries ride a line the way its buses do not run.
#pragma once

#include <string>

// Registers plans/<name>/ordinary_batch and plans/<name>/ranked_batch;
// nothing (with a message on stderr) when the file cannot be read.
void RegisterPlansBenchmarks(const std::string& strName, const std::string& strPath);
// Both batch times and their ratio, the memory of what the ranked search
// keeps per table, and the wrong-way count, when the benchmarks ran.
void PrintPlansSummary();
