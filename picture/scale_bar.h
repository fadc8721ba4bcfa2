// The scale bar's length: a round number of metres (1, 2 or 5 times a power
// of ten) that fits a given width at the map's scale.
#pragma once

// The longest round length of at most dMaxMetres; 1 when less than that.
int RoundScaleMetres(double dMaxMetres);
