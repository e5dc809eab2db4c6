// Cases of where the stored layout puts the window and its controls (alignment, centring on
// the desktop, scaling, status panels, tab stops), as plain data for the Qt Test suite and the
// Windows runner.
#pragma once

#include "Placement.h"
#include "TabStops.h"

#include <vector>

namespace PlacementCases {

struct Alignment
{
    const char *name;
    TRect area;
    std::vector<TAlignedControl> controls;
    std::vector<TRect> places;
};

inline const Alignment alignments[] = {
    {"the main window: tabs at the top, status bar at the bottom",
     {0, 0, 798, 611},
     {{TAlign::alTop, {0, 0, 798, 561}}, {TAlign::alBottom, {0, 592, 798, 611}}, {TAlign::alNone, {715, 561, 790, 586}}},
     {{0, 0, 798, 561}, {0, 592, 798, 611}, {715, 561, 790, 586}}},
    {"the stories tab: the title list fills the left edge",
     {0, 0, 790, 524},
     {{TAlign::alLeft, {0, 0, 193, 401}}, {TAlign::alNone, {199, 0, 787, 522}}},
     {{0, 0, 193, 524}, {199, 0, 787, 522}}},
    {"only the width or height that the edge leaves is kept",
     {0, 0, 300, 200},
     {{TAlign::alTop, {50, 70, 90, 100}}, {TAlign::alLeft, {40, 40, 60, 45}}},
     {{0, 0, 300, 30}, {0, 30, 20, 200}}},
    {"top ones stack down, bottom ones up, the left ones take what is between",
     {10, 20, 410, 320},
     {{TAlign::alLeft, {0, 0, 50, 10}}, {TAlign::alBottom, {0, 0, 10, 40}}, {TAlign::alTop, {0, 0, 10, 30}},
      {TAlign::alTop, {0, 0, 10, 20}}, {TAlign::alBottom, {0, 0, 10, 10}}, {TAlign::alLeft, {0, 0, 60, 10}}},
     {{10, 70, 60, 270}, {10, 280, 410, 320}, {10, 20, 410, 50}, {10, 50, 410, 70}, {10, 270, 410, 280},
      {60, 70, 120, 270}}},
    {"controls larger than the area overlap rather than shrink",
     {0, 0, 100, 50},
     {{TAlign::alTop, {0, 0, 10, 40}}, {TAlign::alBottom, {0, 0, 10, 30}}},
     {{0, 0, 100, 40}, {0, 20, 100, 50}}},
};

struct Centring
{
    const char *name;
    TRect desktop;
    int width;
    int height;
    TPoint position;
};

inline const Centring centrings[] = {
    {"centred", {0, 0, 1280, 800}, 806, 645, {237, 77}},
    {"screens left of the primary", {-1280, 0, 1280, 1024}, 798, 611, {-399, 206}},
    {"wider than the desktop: kept at its left edge", {0, 0, 640, 480}, 806, 645, {0, 0}},
    {"taller only: kept at its top edge", {100, 50, 1380, 650}, 806, 645, {337, 50}},
    {"an odd remainder rounds towards the top left", {0, 0, 1001, 701}, 100, 100, {450, 300}},
};

struct Scaling
{
    const char *name;
    int measured;
    int stored;
    TLayoutScale scale;
    TRect place;
    TRect scaled;
};

inline const Scaling scalings[] = {
    {"the layout's own line height scales nothing", 19, 19, {1, 1}, {715, 561, 790, 586}, {715, 561, 790, 586}},
    {"an unknown line height scales nothing", 0, 19, {1, 1}, {715, 561, 790, 586}, {715, 561, 790, 586}},
    {"a layout without a line height scales nothing", 22, 0, {1, 1}, {715, 561, 790, 586}, {715, 561, 790, 586}},
    {"a taller font grows place and size each, rounded", 22, 19, {22, 19}, {715, 561, 790, 586}, {828, 650, 915, 679}},
    {"a shorter font shrinks them", 16, 19, {16, 19}, {199, 0, 787, 522}, {168, 0, 663, 440}},
    // The size does not follow from the scaled edges: 0.5 rounds up for the place and the size.
    {"halves round away from zero", 3, 2, {3, 2}, {1, 1, 2, 2}, {2, 2, 4, 4}},
};

struct Panels
{
    const char *name;
    std::vector<int> widths;
    int barWidth;
    std::vector<int> edges;
};

inline const Panels panels[] = {
    {"the last panel reaches the end of the bar", {320, 50}, 798, {320, 798}},
    {"running sums of the widths before it", {100, 200, 50}, 798, {100, 300, 798}},
    {"a single panel fills the bar", {50}, 798, {798}},
    {"a bar narrower than the panels: the last one is empty", {320, 50}, 200, {320, 320}},
    {"no panels", {}, 798, {}},
};

// The main window's rows: the form's controls, the tab control with its two pages and the
// controls of the stories page (three of them hidden).
struct TabOrder
{
    const char *name;
    std::vector<TTabNode> nodes;
    std::vector<int> stops;
};

inline const TabOrder tabOrders[] = {
    {"the main window on the stories tab",
     {{-1, true, true, false, false}, // 0 Label1
      {-1, true, true, true, false},  // 1 PageControl1
      {1, true, true, false, true},    // 2 TabSheet1
      {2, true, true, true, false},   // 3 ListBox_Name
      {2, false, true, true, false},  // 4 ListBoxPath
      {2, true, true, true, false},   // 5 WebBrowser1
      {2, false, true, true, false},  // 6 Memo_Num
      {1, false, true, false, true},  // 7 TabSheet2
      {7, true, true, false, false},  // 8 Label2
      {-1, true, true, false, false}, // 9 StatusBar1
      {-1, true, true, true, false},  // 10 Button1
      {-1, false, true, true, false}, // 11 Edit_SoftVer
      {-1, true, true, true, false}}, // 12 Button2
     {1, 3, 5, 10, 12}},
    {"the About tab has no stops of its own",
     {{-1, true, true, true, false}, {0, false, true, false, true}, {1, true, true, true, false},
      {0, true, true, false, true}, {3, true, true, false, false}, {-1, true, true, true, false}},
     {0, 5}},
    {"a hidden or disabled control takes its pages with it",
     {{-1, false, true, true, false}, {0, true, true, false, true}, {1, true, true, true, false},
      {-1, true, false, true, false}, {3, true, true, false, true}, {4, true, true, true, false},
      {-1, true, true, true, false}},
     {6}},
    {"controls of a page that is not a tab control's page do not follow it",
     {{-1, true, true, true, false}, {0, true, true, true, false}, {-1, true, true, true, false}},
     {0, 2}},
    {"nothing takes the focus", {{-1, true, true, false, false}}, {}},
};

struct TabStep
{
    const char *name;
    int count;
    int current;
    bool forward;
    int next;
};

inline const TabStep tabSteps[] = {
    {"Tab goes on to the next stop", 5, 1, true, 2},
    {"Tab from the last stop goes round to the first", 5, 4, true, 0},
    {"Shift+Tab goes back", 5, 2, false, 1},
    {"Shift+Tab from the first stop goes round to the last", 5, 0, false, 4},
    {"Tab from outside the stops goes to the first", 5, -1, true, 0},
    {"Shift+Tab from outside the stops goes to the last", 5, -1, false, 4},
    {"a single stop keeps the focus", 1, 0, true, 0},
    {"no stops: nowhere to go", 0, -1, true, -1},
};

struct PageStep
{
    const char *name;
    TPageKey key;
    int count;
    int current;
    int page;
};

inline const PageStep pageSteps[] = {
    {"Ctrl+Tab goes on to the next page", TPageKey::Onwards, 3, 0, 1},
    {"Ctrl+Tab from the last page goes round to the first", TPageKey::Onwards, 3, 2, 0},
    {"Ctrl+Shift+Tab goes back", TPageKey::Back, 3, 2, 1},
    {"Ctrl+Shift+Tab from the first page goes round to the last", TPageKey::Back, 3, 0, 2},
    {"Right goes on to the next tab", TPageKey::Right, 3, 1, 2},
    {"Right on the last tab stays", TPageKey::Right, 3, 2, 2},
    {"Left goes back", TPageKey::Left, 3, 1, 0},
    {"Left on the first tab stays", TPageKey::Left, 3, 0, 0},
    {"a single page stays", TPageKey::Onwards, 1, 0, 0},
    {"no pages: nowhere to go", TPageKey::Left, 0, -1, -1},
};

} // namespace PlacementCases
