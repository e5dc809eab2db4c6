// The menu behind a window's caption icon and Alt+Space, as the system offers it: restore,
// move, size, minimise, maximise and close, each available as far as the window's state and
// caption buttons allow, in the system's Chinese words.
#pragma once

#include <QPoint>

class QMenu;
class QWidget;

// Opens the menu of window at the global point at and returns at once; the menu deletes
// itself when it closes.
QMenu *OpenSystemMenu(QWidget &window, const QPoint &at);

// Alt+Space opens window's menu just below its caption, and Alt+F4 closes the window.
// Installing them twice changes nothing.
void InstallSystemKeys(QWidget &window);

// Moves window by the keyboard: the arrow keys move it, Enter leaves it there, Esc takes it
// back. Where the window system places windows itself, its own move starts instead.
void StartKeyboardMove(QWidget &window);
