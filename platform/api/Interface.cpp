// What the program (window/, app/) and the tests of both window systems use of the controls,
// checked against the window system being built: a member that is missing, or that takes or
// gives other types, fails the build here rather than on the other system. Each line names a
// call and the type it must give.
#include "ComCtrls.h"
#include "Forms.h"
#include "Shell.h"
#include "StdCtrls.h"
#include "WebBrowser.h"

#include <type_traits>
#include <utility>

namespace {

// A call gives that type, as its callers receive it (a reference to a String is a String).
template <class Expected, class Actual>
constexpr bool gives = std::is_same_v<Expected, std::decay_t<Actual>>;

// An object of the class, and a text, as the calls below are given them.
template <class T>
T &a();
template <class Text = String>
const Text &text();

// The components of the stored layout, and the form that holds them.
static_assert(std::is_base_of_v<TComponent, TForm>);
static_assert(std::is_base_of_v<TComponent, TButton>);
static_assert(std::is_base_of_v<TComponent, TLabel>);
static_assert(std::is_base_of_v<TComponent, TEdit>);
static_assert(std::is_base_of_v<TComponent, TMemo>);
static_assert(std::is_base_of_v<TComponent, TListBox>);
static_assert(std::is_base_of_v<TComponent, TPageControl>);
static_assert(std::is_base_of_v<TComponent, TTabSheet>);
static_assert(std::is_base_of_v<TComponent, TStatusBar>);
static_assert(std::is_base_of_v<TComponent, TWebBrowser>);

// A form is made by the application object and loads its layout in its constructor.
static_assert(std::is_constructible_v<TForm, TComponent *>);
class LoadingForm : public TForm
{
public:
    explicit LoadingForm(const TFormLayout &layout, const TPublished &published) : TForm(nullptr)
    {
        LoadLayout(layout, published);
    }
};
static_assert(gives<String, decltype(std::as_const(a<TForm>()).Caption())>);
static_assert(gives<void, decltype(a<TForm>().SetCaption(text()))>);
static_assert(gives<void, decltype(a<TForm>().Show())>);
static_assert(gives<void, decltype(a<TForm>().Close())>);
static_assert(gives<void, decltype(a<TForm>().DoCreate())>);
static_assert(std::is_same_v<TNotifyEvent, decltype(TForm::OnCreate)>);
static_assert(gives<TForm *, decltype(a<TApplication>().MainForm())>);

static_assert(gives<void, decltype(a<TButton>().Click())>);
static_assert(gives<TNotifyEvent, decltype(a<TButton>().OnClick)>);
static_assert(gives<TNotifyEvent, decltype(a<TLabel>().OnClick)>);
static_assert(gives<TNotifyEvent, decltype(a<TLabel>().OnDblClick)>);
static_assert(gives<String, decltype(std::as_const(a<TEdit>()).Text())>);

static_assert(gives<String, decltype(std::as_const(a<TMemo>()).Text())>);
static_assert(gives<void, decltype(a<TMemo>().SetText(text()))>);
static_assert(gives<void, decltype(a<TMemo>().Lines()->LoadFromFile(text()))>);
static_assert(gives<void, decltype(a<TMemo>().Lines()->SaveToFile(text()))>);

static_assert(gives<TListBoxItems *, decltype(a<TListBox>().Items())>);
static_assert(gives<int, decltype(a<TListBox>().Items()->Add(text()))>);
static_assert(gives<void, decltype(a<TListBox>().Items()->Clear())>);
static_assert(gives<int, decltype(std::as_const(a<TListBox>()).Count())>);
static_assert(gives<int, decltype(std::as_const(a<TListBox>()).ItemIndex())>);
static_assert(gives<void, decltype(a<TListBox>().SetItemIndex(0))>);
static_assert(gives<void, decltype(a<TListBox>().SetSelected(0, true))>);
static_assert(gives<TNotifyEvent, decltype(a<TListBox>().OnClick)>);

static_assert(gives<TStatusPanel *, decltype(a<TStatusBar>().Panels(0))>);
static_assert(gives<String, decltype(std::as_const(a<TStatusPanel>()).Text())>);
static_assert(gives<void, decltype(a<TStatusPanel>().SetText(text()))>);

static_assert(gives<void, decltype(a<TWebBrowser>().Navigate(text()))>);
static_assert(gives<void, decltype(a<TWebBrowser>().SetSilent(true))>);
static_assert(gives<bool, decltype(std::as_const(a<TWebBrowser>()).Silent())>);
static_assert(gives<std::function<void(TObject *, IDispatch **, bool &)>, decltype(a<TWebBrowser>().OnNewWindow2)>);

static_assert(gives<void, decltype(OpenInDefaultBrowser(text()))>);

} // namespace
