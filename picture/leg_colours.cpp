// The legs' colours.
#include "picture/leg_colours.h"

namespace {

constexpr FigureColour kPalette[] = {
    0x0072B2,  // blue
    0xD55E00,  // vermillion
    0x009E73,  // bluish green
    0xCC79A7,  // reddish purple
    0xE69F00,  // orange
    0x56B4E9,  // sky blue
};

}  // namespace

FigureColour LegColour(std::size_t nLeg) { return kPalette[nLeg % LegColourCount()]; }

std::size_t LegColourCount() { return sizeof kPalette / sizeof kPalette[0]; }
