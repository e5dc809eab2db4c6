#include "SkinControlPainters.h"

#include "SkinFieldFrame.h"

namespace {

// Messages after which an edit may have moved its text, and so its scroll bar.
const std::vector<UINT> editChanges = {
    EM_SETSEL, EM_REPLACESEL, EM_SCROLL, EM_LINESCROLL, EM_SCROLLCARET, EM_SETREADONLY,
    EM_UNDO,   WM_PASTE,      WM_CUT,    WM_CLEAR,      WM_UNDO,
};

// The edit itself draws its text on the colours its holder answers; the skin draws its frame.
class TSkinnedEdit
{
public:
    TSkinnedEdit(const TSkin &skin, std::string_view part, bool bars) : frame_(skin, part, bars, editChanges) {}

    LRESULT Handle(HWND edit, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (const std::optional<LRESULT> result = frame_.Handle(edit, message, wParam, lParam))
            return *result;
        const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
        frame_.After(edit, message, wParam);
        return result;
    }

private:
    TSkinFieldFrame frame_;
};

} // namespace

void SkinEdit(HWND edit, const TSkin &skin, const TSkinChoices &choices)
{
    // A memo is drawn as a list is, a one-line field with the edit's own colours.
    const char *part = (GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) ? "List" : "Edit";
    AnswerFieldColours(edit, skin, part);
    SetWindowSubclass(edit, SkinnedFieldProcedure<TSkinnedEdit>, 0, reinterpret_cast<DWORD_PTR>(new TSkinnedEdit(skin, part, choices.Draws(TSkinKind::scrollBar))));
}
