// Whether a window's caption buttons are drawn as the system's glyphs. The
// system draws them with characters of the font Marlett; where that font is
// missing another font stands in and the buttons show the letters "0 1 r"
// instead of a bar, a box and a cross.
#pragma once

#include <windows.h>

#include <string>

// True when Marlett is installed and the close button, as the screen shows
// it, holds a cross: a shape that is its own mirror image left to right and
// top to bottom (the letter "r" is neither). Otherwise false, with what was
// found; a picture of the caption's right end goes to OUTPUT_DIR/NAME.png.
bool CaptionButtonsAreGlyphs(HWND hWnd, const std::string& name, std::string& strDetail);
