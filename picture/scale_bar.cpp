// The scale bar's round length.
#include "picture/scale_bar.h"

#include <initializer_list>

int RoundScaleMetres(double dMaxMetres) {
    int nBest = 1;
    // Up to 50,000 km: beyond any bus plan's picture.
    for (long long nPower = 1; nPower <= 10000000; nPower *= 10) {
        for (const int nStep : {1, 2, 5}) {
            const long long nLength = nPower * nStep;
            if (static_cast<double>(nLength) <= dMaxMetres) nBest = static_cast<int>(nLength);
        }
    }
    return nBest;
}
