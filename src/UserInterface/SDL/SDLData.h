#pragma once

namespace ZUNO
{

// Columns of the map table: country code, centre on the screen, colour in the mask picture.
enum SDLDataColumn
{
    CCODE = 0,
    CX = 1,
    CY = 2,
    CCOLOR = 3,
    END = 4
};

// Where each country sits on the map and which colour paints it in the mask; the last
// row has an empty code.
extern const char* const SDLData[][END];

} // namespace ZUNO
