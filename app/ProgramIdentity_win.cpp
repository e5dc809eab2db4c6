#include "ProgramIdentity.h"

// Windows takes the icon of every window from MAINICON in the executable's resources, and
// the taskbar groups the windows by the executable: nothing to set at run time.
void SetProgramIdentity()
{
}
