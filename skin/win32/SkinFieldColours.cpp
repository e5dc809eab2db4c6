/*
 * Keeps one set of colours for each skin and part, hangs a pointer to it on each field as a window
 * property, and subclasses the field's parent so its WM_CTLCOLOR answers read that property. Once
 * ForgetFieldColours removes the property, the holder passes that field's questions on unchanged.
 */
#include "SkinFieldColours.h"

#include "Guard.h"

#include <commctrl.h>

#include <map>
#include <string>

namespace {

constexpr wchar_t fieldProperty[] = L"VintrelSkinField";
constexpr UINT_PTR holderSubclass = 0x5346;

struct TFieldColours
{
    COLORREF text;
    COLORREF background;
    HBRUSH brush;
};

// One set for each part of each skin, kept as long as the skin: every field of the part
// shares it, and a field may still ask while it is destroyed.
const TFieldColours &coloursOf(const TSkin &skin, std::string_view part)
{
    // Entries and their brushes are never erased, so the pointer stored on a field stays valid to
    // the end.
    static std::map<std::pair<const TSkin *, std::string>, TFieldColours> made;
    const auto key = std::make_pair(&skin, std::string(part));
    const auto found = made.find(key);
    if (found != made.end())
        return found->second;
    const COLORREF background = skin.Colour(part, "Background");
    // The brush is created once for each pair of skin and part, from the same Background colour it
    // answers with.
    return made[key] = {skin.Colour(part, "Text"), background, CreateSolidBrush(background)};
}

LRESULT CALLBACK holderProcedure(HWND holder, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    return Guarded(LRESULT(0), [&]() -> LRESULT {
        switch (message) {
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSTATIC: {
            const HWND field = reinterpret_cast<HWND>(lParam);
            const auto *colours = static_cast<const TFieldColours *>(GetPropW(field, fieldProperty));
            // Controls without the property fall through to the default handling.
            if (!colours)
                break;
            const HDC dc = reinterpret_cast<HDC>(wParam);
            // A disabled field's text takes the system's grey, whatever the skin says.
            SetTextColor(dc, IsWindowEnabled(field) ? colours->text : GetSysColor(COLOR_GRAYTEXT));
            SetBkColor(dc, colours->background);
            return reinterpret_cast<LRESULT>(colours->brush);
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(holder, holderProcedure, holderSubclass);
            break;
        default:
            break;
        }
        return DefSubclassProc(holder, message, wParam, lParam);
    });
}

} // namespace

void AnswerFieldColours(HWND field, const TSkin &skin, std::string_view part)
{
    SetPropW(field, fieldProperty, const_cast<TFieldColours *>(&coloursOf(skin, part)));
    // Procedure and id are the same for every field, so a second field of the same holder updates
    // the existing subclass and does not stack another.
    if (HWND holder = GetParent(field))
        SetWindowSubclass(holder, holderProcedure, holderSubclass, 0);
}

void ForgetFieldColours(HWND field)
{
    RemovePropW(field, fieldProperty);
}
