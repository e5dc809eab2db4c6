#include "SkinControlPainters.h"

void SkinTabs(HWND, const TSkin &, const TSkinChoices &)
{
}
