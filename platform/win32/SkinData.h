// The skin component. On Windows the window keeps the system's standard look, which the
// program's layout and behaviour are made for as well: the stored settings are taken and
// have no effect.
#pragma once

#include "Classes.h"

class TSkinData : public TComponent
{
};
