// A painter's hold on one window: a subclass that carries the painter's state for that window,
// taken once, however often the window is met, and given up with the window.
#pragma once

#include "Guard.h"
#include "SysUtils.h"

#include <windows.h>

#include <commctrl.h>

#include <memory>

// State answers the window's messages: LRESULT Respond(HWND, UINT, WPARAM, LPARAM), handing
// what it leaves alone to DefSubclassProc; State::mark names the window property that marks
// the windows it holds.
template <class State>
class TSkinSubclass
{
public:
    // Gives the window the state that make() returns, unless the window holds one already;
    // true when it is taken now.
    template <class Make>
    static bool Take(HWND window, Make &&make)
    {
        if (Of(window))
            return false;
        std::unique_ptr<State> state = make();
        if (!SetPropW(window, State::mark, state.get()))
            throw Exception(u"The skin cannot draw a window");
        if (!SetWindowSubclass(window, Procedure, 0, reinterpret_cast<DWORD_PTR>(state.get()))) {
            RemovePropW(window, State::mark);
            throw Exception(u"The skin cannot draw a window");
        }
        state.release();
        return true;
    }

    // The state of a window this painter holds; null for any other window.
    static State *Of(HWND window)
    {
        return window ? static_cast<State *>(GetPropW(window, State::mark)) : nullptr;
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR reference)
    {
        return Guarded(LRESULT(0), [&]() -> LRESULT {
            auto *state = reinterpret_cast<State *>(reference);
            if (message == WM_NCDESTROY) {
                RemoveWindowSubclass(window, Procedure, 0);
                RemovePropW(window, State::mark);
                delete state;
                return DefSubclassProc(window, message, wParam, lParam);
            }
            return state->Respond(window, message, wParam, lParam);
        });
    }
};
