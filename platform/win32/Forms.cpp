#include "Forms.h"

#include "BrowserSite.h"
#include "ComCtrls.h"
#include "ComponentClasses.h"
#include "Guard.h"
#include "StdCtrls.h"
#include "TabStops.h"
#include "WebBrowser.h"

#include <commctrl.h>

#include <utility>

namespace {

constexpr wchar_t formProperty[] = L"VintrelForm";

// The controls of this window system; each gets its window once it has its properties.
template <class Control>
std::unique_ptr<TComponent> make(TComponent &)
{
    return std::make_unique<Control>();
}

const TRegisteredClass controlClasses[] = {
    {"TButton", make<TButton>},         {"TLabel", make<TLabel>},         {"TEdit", make<TEdit>},
    {"TMemo", make<TMemo>},             {"TListBox", make<TListBox>},     {"TPageControl", make<TPageControl>},
    {"TTabSheet", make<TTabSheet>},     {"TStatusBar", make<TStatusBar>}, {"TWebBrowser", make<TWebBrowser>},
};

} // namespace

TForm::TForm(TComponent *)
{
}

TForm::~TForm()
{
    // The components go first, the browser control among them, while their windows exist.
    components_.clear();
    if (handle_) {
        RemovePropW(handle_, formProperty);
        DestroyWindow(handle_);
    }
    if (font_)
        DeleteObject(font_);
}

void TForm::SetFormProperty(const TLayoutProperty &property)
{
    TakeFormProperty(settings_, property);
}

void TForm::FormPropertiesSet()
{
    // The font as stored, for this screen's pixels per inch. The layout was made for a line
    // height of TextHeight; another line height scales every place and size with it.
    HDC screen = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    font_ = CreateFontW(MulDiv(settings_.fontHeight, pixelsPerInch, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                        ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, Wide(settings_.fontName));
    HGDIOBJ old = SelectObject(screen, font_);
    TEXTMETRICW metrics {};
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    scale_ = ScaleForLineHeight(int(metrics.tmHeight), settings_.textHeight);
    const DWORD frameStyle = settings_.fixedSize ? WS_OVERLAPPED | WS_CAPTION : WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
    const DWORD style = frameStyle
        | (settings_.systemMenu ? WS_SYSMENU : 0) | (settings_.minimizeButton ? WS_MINIMIZEBOX : 0)
        | (settings_.maximizeButton ? WS_MAXIMIZEBOX : 0);

    const std::wstring className = L"T" + std::wstring(name_.begin(), name_.end());
    RECT frame {0, 0, scale_(settings_.clientWidth), scale_(settings_.clientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const SIZE size {frame.right - frame.left, frame.bottom - frame.top};
    // Made in its place, which costs no move before it is first shown.
    const int desktopLeft = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int desktopTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const TPoint place = settings_.desktopCentre
        ? DesktopCentredPosition({desktopLeft, desktopTop, desktopLeft + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                                  desktopTop + GetSystemMetrics(SM_CYVIRTUALSCREEN)},
                                 size.cx, size.cy)
        : TPoint {};
    const wchar_t *windowClass = OwnWindowClass(className.c_str(), Procedure, GetSysColorBrush(COLOR_BTNFACE),
                                                LoadIconW(GetModuleHandleW(nullptr), L"MAINICON"));
    handle_ = CreateWindowExW(0, windowClass, L"",
                              style | WS_CLIPCHILDREN, place.x, place.y, size.cx, size.cy, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
    if (!handle_)
        throw Exception(u"Cannot create the window " + Utf8Decode(name_));
    SetPropW(handle_, formProperty, this);
}

void TForm::LoadLayout(const TFormLayout &layout, const TPublished &published)
{
    name_ = layout.name;
    holdsControls_.assign(layout.components.count, false);
    for (const TLayoutComponent &stored : layout.components) {
        if (stored.parent >= 0 && size_t(stored.parent) < holdsControls_.size())
            holdsControls_[size_t(stored.parent)] = true;
    }
    ::LoadLayout(layout, published, *this);
}

void TForm::SetName(TComponent &component, std::string_view name)
{
    if (auto *control = dynamic_cast<TWinControl *>(&component))
        control->SetName(name);
}

void TForm::SetProperty(TComponent &component, const TLayoutProperty &property)
{
    if (auto *stored = dynamic_cast<TStoredProperties *>(&component))
        stored->SetProperty(property.name, property.Value());
    else
        throw EPropertyError(u"A component that takes no stored properties was given " + Utf8Decode(property.name));
}

TComponent &TForm::Adopt(std::unique_ptr<TComponent> component, size_t row, int parentRow)
{
    components_.push_back(std::move(component));
    parents_.push_back(parentRow);
    auto *control = dynamic_cast<TWinControl *>(components_.back().get());
    if (!control)
        return *components_.back();
    control->Scale(scale_);
    // The window of a hidden control is made just after the form is first shown: nobody
    // sees it, and every window made before costs the start. Until then the control keeps
    // what it is given. Only a control that holds no others waits: the controls on a
    // container lay themselves out, fill and show their pages as it is loaded and shown,
    // which needs its window.
    if (!control->Visible() && !holdsControls_[row])
        unseen_.push_back(row);
    else
        CreateControlWindow(row);
    return *control;
}

void TForm::CreateControlWindow(size_t row)
{
    auto &control = dynamic_cast<TWinControl &>(*components_[row]);
    const int parentRow = parents_[row];
    TWinControl *parent = parentRow >= 0 ? dynamic_cast<TWinControl *>(components_.at(size_t(parentRow)).get()) : nullptr;
    const HWND parentWindow = parentRow >= 0 ? (parent ? parent->ClientHandle() : nullptr) : handle_;
    if (!parentWindow)
        throw EPropertyError(u"Control " + Utf8Decode(control.Name()) + u" has no parent that can hold it");
    control.CreateHandle(parent, {parentWindow, font_, scale_});
}

void TForm::SetEvent(std::string_view event, const TMethod &method)
{
    if (event != "OnCreate")
        TComponent::SetEvent(event, method);
    AssignEvent(OnCreate, method, event);
}

void TForm::AlignChildren(int row)
{
    const auto *container = row >= 0 ? dynamic_cast<const TWinControl *>(components_[size_t(row)].get()) : nullptr;
    RECT area {};
    GetClientRect(container ? container->ClientHandle() : handle_, &area);
    std::vector<TWinControl *> controls;
    std::vector<TAlignedControl> aligned;
    for (size_t i = 0; i < components_.size(); ++i) {
        auto *control = dynamic_cast<TWinControl *>(components_[i].get());
        if (parents_[i] != row || !control)
            continue;
        const RECT &place = control->Bounds();
        controls.push_back(control);
        aligned.push_back({control->Align(), {place.left, place.top, place.right, place.bottom}});
    }
    const std::vector<TRect> places = AlignedPlaces({area.left, area.top, area.right, area.bottom}, aligned);
    for (size_t i = 0; i < controls.size(); ++i) {
        if (aligned[i].align != TAlign::alNone)
            controls[i]->SetBounds({places[i].left, places[i].top, places[i].right, places[i].bottom});
    }
}

void TForm::DoCreate()
{
    AlignChildren(-1);
    for (size_t row = 0; row < components_.size(); ++row) {
        components_[row]->Loaded();
        AlignChildren(int(row));
    }
    DeliverEvent([this] {
        if (OnCreate)
            OnCreate(this);
    });
}

void TForm::Show()
{
    if (!shown_) {
        for (const auto &component : components_) {
            if (auto *control = dynamic_cast<TWinControl *>(component.get()))
                control->FormShown();
        }
    }
    ShowWindow(handle_, shown_ ? SW_SHOW : SW_SHOWDEFAULT);
    UpdateWindow(handle_);
    if (!shown_) {
        for (size_t row : unseen_)
            CreateControlWindow(row);
        unseen_.clear();
    }
    shown_ = true;
}

void TForm::Close()
{
    if (Application && Application->MainForm() == this)
        PostQuitMessage(0);
    else
        ShowWindow(handle_, SW_HIDE);
}

std::vector<TWinControl *> TForm::TabStops() const
{
    std::vector<TTabNode> nodes;
    for (size_t row = 0; row < components_.size(); ++row) {
        const auto *control = dynamic_cast<const TWinControl *>(components_[row].get());
        const HWND window = control ? control->Handle() : nullptr;
        if (!window) {
            nodes.push_back({parents_[row], false, false, false, false});
            continue;
        }
        nodes.push_back({parents_[row], (GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0, IsWindowEnabled(window) != FALSE,
                         control->TabStop(), dynamic_cast<const TTabSheet *>(control) != nullptr});
    }
    std::vector<TWinControl *> stops;
    for (int row : TabStopRows(nodes))
        stops.push_back(dynamic_cast<TWinControl *>(components_[size_t(row)].get()));
    return stops;
}

void TForm::MoveFocus(bool forward)
{
    const std::vector<TWinControl *> stops = TabStops();
    const HWND focus = GetFocus();
    // The stop that holds the focus is the innermost one around it.
    int current = -1;
    for (size_t i = 0; i < stops.size(); ++i) {
        if (stops[i]->Handle() == focus || IsChild(stops[i]->Handle(), focus))
            current = int(i);
    }
    const int next = NextTabStop(int(stops.size()), current, forward);
    if (next >= 0)
        SetFocus(stops[size_t(next)]->Handle());
}

bool TForm::PreTranslateMessage(MSG &message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != handle_ && !IsChild(handle_, message.hwnd)))
        return false;
    // The page keys work wherever the focus is, the browser control included.
    for (const auto &component : components_) {
        if (auto *pages = dynamic_cast<TPageControl *>(component.get()); pages && pages->TakePageKey(message))
            return true;
    }
    if (BrowserSite *site = BrowserSite::FromWindow(message.hwnd); site && site->TranslateKey(message))
        return true;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool alt = GetKeyState(VK_MENU) < 0;
    if (message.wParam == VK_TAB && !control && !alt) {
        MoveFocus(GetKeyState(VK_SHIFT) >= 0);
        return true;
    }
    if (message.wParam == VK_RETURN && dynamic_cast<TButton *>(TWinControl::FromHandle(message.hwnd))) {
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    return false;
}

LRESULT CALLBACK TForm::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return Guarded(LRESULT(0), [&] { return Respond(window, message, wParam, lParam); });
}

LRESULT TForm::Respond(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *form = static_cast<TForm *>(GetPropW(window, formProperty));
    LRESULT result = 0;
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    if (ForwardToControl(message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CLOSE:
        form->Close();
        return 0;
    case WM_ACTIVATE:
        // The focus comes back to where it was; the first time, to the first tab stop.
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = GetFocus();
            if (IsChild(window, focus))
                form->lastFocus_ = focus;
        } else if (!HIWORD(wParam)) {
            if (!IsChild(window, form->lastFocus_)) {
                const std::vector<TWinControl *> stops = form->TabStops();
                form->lastFocus_ = stops.empty() ? nullptr : stops.front()->Handle();
            }
            if (form->lastFocus_)
                SetFocus(form->lastFocus_);
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The system's own controls, once made known to the process, need nothing kept.
struct TApplication::Toolkit
{
};

TApplication::ToolkitPointer TApplication::StartToolkit(const char *)
{
    // The path is not used: the system reports the executable's own.
    const INITCOMMONCONTROLSEX controls {sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_TAB_CLASSES
                                                                           | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    return ToolkitPointer(new Toolkit);
}

void TApplication::StopToolkit::operator()(Toolkit *toolkit) const
{
    delete toolkit;
}

void TApplication::Initialize()
{
    // Nothing to prepare: OLE comes up with the browser control, once the window is shown.
}

void TApplication::AdoptMainForm(TForm *form)
{
    mainForm_.reset(form);
}

void TApplication::Run()
{
    if (!mainForm_)
        return;
    mainForm_->Show();
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (Guarded(false, [&] { return mainForm_->PreTranslateMessage(message); }))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

String TApplication::ExecutablePath() const
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size())
            return String(path.begin(), path.begin() + length);
        path.resize(path.size() * 2);
    }
}

void TApplication::ShowErrorBox(const String &caption, const String &message)
{
    HWND owner = mainForm_ && IsWindowVisible(mainForm_->Handle()) ? mainForm_->Handle() : nullptr;
    MessageBoxW(owner, Wide(message), Wide(caption), MB_OK | MB_ICONERROR);
}
