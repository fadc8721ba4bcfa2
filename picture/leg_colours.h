// The legs' colours: Okabe and Ito's palette, chosen to stay apart for
// riders with red-green colour blindness, in an order where neighbouring
// legs differ most. Its yellow is left out: on white it barely shows.
#pragma once

#include <cstddef>

#include "picture/plan_figure.h"

// The colour of the leg at a position in riding order; after the palette's
// last colour it starts again.
FigureColour LegColour(std::size_t nLeg);

// How many colours LegColour gives before repeating.
std::size_t LegColourCount();

constexpr FigureColour kWalkColour = 0x808080;
constexpr FigureColour kInkColour = 0x222222;
constexpr FigureColour kPaperColour = 0xFFFFFF;
