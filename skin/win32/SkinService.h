// The skin serving the program's thread: the windows that exist when it starts and, through a
// window-creation hook of this thread only, every window the thread makes afterwards.
#pragma once

#include "Skin.h"
#include "SkinChoices.h"

#include <windows.h>

// The skin of the built-in folder for this screen, made once and kept until the program ends:
// every window drawn with it may still paint while it is destroyed. Null when the folder yields
// no skin.
const TSkin *SharedSkin(const String &folder, int dotsPerInch);

class TSkinService
{
public:
    TSkinService(const TSkin &skin, const TSkinChoices &choices);
    ~TSkinService();
    TSkinService(const TSkinService &) = delete;
    TSkinService &operator=(const TSkinService &) = delete;

    // Skins a top-level window that exists already, with every control on it.
    void SkinWindowTree(HWND window);

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static BOOL CALLBACK SkinChild(HWND child, LPARAM service);
    void skinNew(HWND window, const CREATESTRUCTW &creation);

    const TSkin &skin_;
    const TSkinChoices choices_;
    HHOOK hook_ = nullptr;
    TSkinService *outer_ = nullptr;
};
