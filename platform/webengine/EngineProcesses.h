// The engine's helper processes, the renderers of the pages among them.
#pragma once

// Bounds the data memory of every engine process below this one: a page that allocates
// without end makes its renderer fail, not the machine. Renderers forked later by a bounded
// engine process inherit the bound.
void BoundEngineMemory();
// Bounds the data memory of that one process, a page's renderer as the engine reports it.
void BoundProcessMemory(long long pid);
