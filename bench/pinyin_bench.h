// The pinyin finder on Guangzhou's network: building its list from the
// table, and --find's search for every two- and three-letter query, each
// timed on its own (median and worst in the summary).
#pragma once

#include <string>

// Registers pinyin/<network>/... for the data file; nothing (with a message
// on stderr) when it cannot be read.
void RegisterPinyinBenchmarks(const std::string& strName, const std::string& strPath);
// The per-query figures of the last run, when there was one.
void PrintPinyinSummary();
