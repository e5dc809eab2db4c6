// What desktops show of the program: the icon and the desktop entry of its windows.
#pragma once

// Gives every window the program icon and names the desktop entry the windows belong
// to. Call it once the application object exists.
void SetProgramIdentity();
