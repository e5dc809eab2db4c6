// What a screen reader finds in the program: the windows on screen and, in them, the controls
// that are shown, each with the role the user knows it by. Hidden data holders and the
// helper windows of the toolkit's engines stay out of its way.
#pragma once

// Once, right after the toolkit's application exists.
void InstallAccessibility();
