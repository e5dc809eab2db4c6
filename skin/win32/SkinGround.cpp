#include "SkinControlPainters.h"

void SkinGroundOf(HWND, const TSkin &)
{
}
