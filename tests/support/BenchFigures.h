#pragma once
// The figures a benchmark prints for its rounds: minimum, median and maximum of ours and of
// the baseline, and the ratios (ours / baseline) of each round.

#include <algorithm>
#include <stdio.h>
#include <vector>

struct BenchFigures {
    double min = 0, median = 0, max = 0;
};

inline BenchFigures SummariseRounds(std::vector<double> values) {
    BenchFigures figures;
    if (values.empty())
        return figures;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    figures.min = values.front();
    figures.max = values.back();
    figures.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return figures;
}

// "ours ... ms; baseline ... ms; ratio ..." with min/median/max of each.
inline void PrintRounds(const char* ours, const std::vector<double>& oursMs, const char* baseline,
                        const std::vector<double>& baselineMs) {
    std::vector<double> ratios;
    for (size_t i = 0; i < oursMs.size() && i < baselineMs.size(); ++i)
        ratios.push_back(baselineMs[i] > 0 ? oursMs[i] / baselineMs[i] : 0);
    BenchFigures a = SummariseRounds(oursMs), b = SummariseRounds(baselineMs),
                 r = SummariseRounds(ratios);
    printf("%-28s min %8.1f  median %8.1f  max %8.1f ms\n", ours, a.min, a.median, a.max);
    printf("%-28s min %8.1f  median %8.1f  max %8.1f ms\n", baseline, b.min, b.median, b.max);
    printf("%-28s min %8.2f  median %8.2f  max %8.2f (%zu rounds)\n", "ratio", r.min, r.median,
           r.max, oursMs.size());
}
