#include "Unit1.h"

#include "CatalogueExpansion.h"
#include "MakerSettings.h"
#include "Published.h"
#include "Shell.h"

// The window's stored layout, generated from Unit1.ui.in.
extern const TFormLayout Form1Layout;

TForm1 *Form1 = nullptr;
String ProductCode;

namespace {

// The names by which the stored layout reaches the window's components and handlers.
const TPublished &Published()
{
    static const TPublished table(
        {
            PUBLISHED_FIELD(TForm1, StatusBar1),
            PUBLISHED_FIELD(TForm1, Button1),
            PUBLISHED_FIELD(TForm1, Edit_SoftVer),
            PUBLISHED_FIELD(TForm1, Button2),
            PUBLISHED_FIELD(TForm1, PageControl1),
            PUBLISHED_FIELD(TForm1, TabSheet1),
            PUBLISHED_FIELD(TForm1, TabSheet2),
            PUBLISHED_FIELD(TForm1, ListBox_Name),
            PUBLISHED_FIELD(TForm1, SkinData1),
            PUBLISHED_FIELD(TForm1, Label1),
            PUBLISHED_FIELD(TForm1, Label2),
            PUBLISHED_FIELD(TForm1, ListBoxPath),
            PUBLISHED_FIELD(TForm1, ListBox_List),
            PUBLISHED_FIELD(TForm1, Button_Load),
            PUBLISHED_FIELD(TForm1, WebBrowser1),
            PUBLISHED_FIELD(TForm1, Button3),
            PUBLISHED_FIELD(TForm1, Memo_Num),
        },
        {
            PUBLISHED_METHOD(TForm1, FormCreate),
            PUBLISHED_METHOD(TForm1, Button1Click),
            PUBLISHED_METHOD(TForm1, Button2Click),
            PUBLISHED_METHOD(TForm1, ListBox_NameClick),
            PUBLISHED_METHOD(TForm1, Label1Click),
            PUBLISHED_METHOD(TForm1, Button_LoadClick),
            PUBLISHED_METHOD(TForm1, WebBrowser1NewWindow2),
            PUBLISHED_METHOD(TForm1, Button3Click),
        });
    return table;
}

// The folder of the running executable: the stories and the reading position live there.
String ProgramDir()
{
    return ExtractFileDir(Application->ExeName());
}

String StoryFilePath(const String &storyKey)
{
    return ProgramDir() + PathDelim() + u"txt" + PathDelim() + storyKey + u".html";
}

String ReadingPositionPath()
{
    return ProgramDir() + PathDelim() + u"浏览记录.txt";
}

void OpenLink(const String &baseAddress, const TEdit &versionEdit)
{
    OpenInDefaultBrowser(baseAddress + ProductCode + versionEdit.Text());
}

} // namespace

TForm1::TForm1(TComponent *Owner)
    : TForm(Owner)
{
    LoadLayout(Form1Layout, Published());
}

void TForm1::FormCreate(TObject *)
{
    ProductCode = u"Morlenti";
    // The caption goes through the program-wide reference, which already names this window.
    ::Form1->SetCaption(u"Vintrel" + Edit_SoftVer->Text());
    Button_Load->Click();

    // Returning to the story read last is a convenience: whatever fails here, the window
    // opens as usual with no story selected.
    try {
        Memo_Num->Lines()->LoadFromFile(ReadingPositionPath());
        const int row = StrToInt(Memo_Num->Text());
        ListBox_Name->SetSelected(row, true);
        WebBrowser1->Navigate(StoryFilePath(ListBoxPath->Items()->Strings(row)));
        StatusBar1->Panels(1)->SetText(u"共" + IntToStr(ListBox_Name->Count()) + u"篇");
    } catch (...) {
    }
}

void TForm1::Button_LoadClick(TObject *)
{
    ExpandCatalogue(*ListBox_List->Items(), *ListBox_Name->Items(), *ListBoxPath->Items());
}

void TForm1::ListBox_NameClick(TObject *)
{
    // A story that cannot be shown, or a position that cannot be saved, is not worth
    // interrupting the reader for.
    try {
        WebBrowser1->SetSilent(true);
        WebBrowser1->Navigate(StoryFilePath(ListBoxPath->Items()->Strings(ListBox_Name->ItemIndex())));
        Memo_Num->SetText(IntToStr(ListBox_Name->ItemIndex()));
        Memo_Num->Lines()->SaveToFile(ReadingPositionPath());
    } catch (...) {
    }
}

void TForm1::WebBrowser1NewWindow2(TObject *, IDispatch **, bool &Cancel)
{
    Cancel = true;
}

void TForm1::Button1Click(TObject *)
{
    Close();
}

void TForm1::Button2Click(TObject *)
{
    OpenLink(u"http://" VINTREL_HOME_HOST "/?qq=", *Edit_SoftVer);
}

void TForm1::Button3Click(TObject *)
{
    OpenLink(u"http://" VINTREL_STORIES_HOST "/?qq=", *Edit_SoftVer);
}

void TForm1::Label1Click(TObject *)
{
    OpenLink(u"http://" VINTREL_HOME_HOST "/Links/Go.asp?ID=NA&qq=", *Edit_SoftVer);
}
