#include "SkinFrame.h"

void SkinFrame(HWND, const TSkin &, const TSkinChoices &)
{
}
