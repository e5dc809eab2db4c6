// The colours of what the program draws itself (the find box), by the roles of a palette: the
// system's own colours until the skin gives its palette, as every control then takes it.
#pragma once

#include <windows.h>

#include <string_view>

enum class TPaletteRole { Window, WindowText, Base, Text, BrightText, Highlight, HighlightedText, Dark };

COLORREF PaletteColour(TPaletteRole role);
// Gives the role of that name ("Window") a colour of its own; false for a name that is no role
// of the program's own drawing.
bool SetPaletteColour(std::string_view role, COLORREF colour);
// Every role back to the system's colour.
void ResetPalette();
