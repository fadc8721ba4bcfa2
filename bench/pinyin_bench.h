// The pinyin finder on Guangzhou's network: building its list from the
// table, and --find's search for every two- and three-letter query, each
// timed on its own (median and worst in the summary).
#pragma once

#include <string>

// Registers pinyin/<network>/... for the data file; nothing (with a message
// on stderr) when it cannot be read.
void RegisterPinyinBenchmarks(const std::string& strName, const std::string& strPath);
// Registers pinyin/long_name/...: one entry of n characters 阿 (reading a
// or e) against a query of n + 1 letters a (no match: too long to spell),
// n letters a (a match at the first character) and n / 2 letters a then b
// (no match, found only when every start has run into the b).
void RegisterPinyinLongNameBenchmarks();
// The per-query figures of the last run, when there was one.
void PrintPinyinSummary();
