// Story pages on a dark desktop. Each page links its dark sheet for a desktop that prefers
// dark through a media query that the system's browser engine does not know. The program
// asks the system instead, and once a page is complete gives that sheet to every medium.
#pragma once

#include <windows.h>

#include <oaidl.h>

// uxtheme's ShouldAppsUseDarkMode: whether the desktop's apps use the dark theme.
using DarkModeQuery = bool(WINAPI *)();

// The first build of Windows 10 whose uxtheme exports ShouldAppsUseDarkMode, by ordinal 132
// only; an older system has another function there, or none.
constexpr DWORD darkModeQueryBuild = 17763;

// What the system says, when it can say it: the query is asked on Windows 10 from that build
// on (Windows 11 counts as 10), and the desktop is light anywhere else or without a query.
bool AppsUseDarkTheme(DWORD majorVersion, DWORD build, DarkModeQuery query);
// The same for the system the program runs on.
bool DesktopAppsUseDarkTheme();

// Gives every link of the document whose media is the dark desktop's query to all media,
// through the document's script interface; the number of links changed.
int ShowDarkSheets(IDispatch &document);
