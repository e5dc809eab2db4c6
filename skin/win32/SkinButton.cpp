#include "SkinControlPainters.h"

void SkinButton(HWND, const TSkin &, const TSkinChoices &)
{
}
