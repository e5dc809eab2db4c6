// Brings up the browser engine for the story view, once per process.
#pragma once

// Chinese pages and menus, software drawing, the story scheme and the engine's own
// network switches; as root, where the engine's sandbox cannot run, without it.
void StartEngine();
