// Handing web addresses to the user's default browser.
#pragma once

#include "String.h"

// Opens the address as it is in the default browser and returns without waiting;
// whether the browser could be started is not looked at.
void OpenInDefaultBrowser(const String &address);
