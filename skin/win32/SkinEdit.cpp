#include "SkinControlPainters.h"

void SkinEdit(HWND, const TSkin &, const TSkinChoices &)
{
}
