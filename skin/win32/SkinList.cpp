#include "SkinControlPainters.h"

void SkinList(HWND, const TSkin &, const TSkinChoices &)
{
}
