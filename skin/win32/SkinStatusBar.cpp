#include "SkinControlPainters.h"

void SkinStatusBar(HWND, const TSkin &, const TSkinChoices &)
{
}
