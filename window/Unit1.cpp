#include "Unit1.h"

#include "CatalogueExpansion.h"
#include "MakerSettings.h"
#include "Shell.h"

TForm1 *Form1 = nullptr;
QString ProductCode;

namespace {

// The folder of the running executable: the stories and the reading position live there.
QString ProgramDir()
{
    return ExtractFileDir(Application->ExeName());
}

QString StoryFilePath(const QString &storyKey)
{
    return ProgramDir() + PathDelim() + QStringLiteral("txt") + PathDelim() + storyKey + QStringLiteral(".html");
}

QString ReadingPositionPath()
{
    return ProgramDir() + PathDelim() + QStringLiteral("浏览记录.txt");
}

void OpenLink(const QString &baseAddress, const TEdit &versionEdit)
{
    OpenInDefaultBrowser(baseAddress + ProductCode + versionEdit.Text());
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
}

void TForm1::FormCreate(TObject *)
{
    ProductCode = QStringLiteral("Morlenti");
    // The caption goes through the program-wide reference, which already names this window.
    ::Form1->SetCaption(QStringLiteral("Vintrel") + Edit_SoftVer->Text());
    Button_Load->Click();

    // Returning to the story read last is a convenience: whatever fails here, the window
    // opens as usual with no story selected.
    try {
        Memo_Num->Lines()->LoadFromFile(ReadingPositionPath());
        const int row = StrToInt(Memo_Num->Text());
        ListBox_Name->SetSelected(row, true);
        WebBrowser1->Navigate(StoryFilePath(ListBoxPath->Items()->Strings(row)));
        StatusBar1->Panels(1)->SetText(QStringLiteral("共") + IntToStr(ListBox_Name->Count()) + QStringLiteral("篇"));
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

void TForm1::WebBrowser1NewWindow2(TObject *, QObject **, bool &Cancel)
{
    Cancel = true;
}

void TForm1::Button1Click(TObject *)
{
    Close();
}

void TForm1::Button2Click(TObject *)
{
    OpenLink(QStringLiteral("http://" VINTREL_HOME_HOST "/?qq="), *Edit_SoftVer);
}

void TForm1::Button3Click(TObject *)
{
    OpenLink(QStringLiteral("http://" VINTREL_STORIES_HOST "/?qq="), *Edit_SoftVer);
}

void TForm1::Label1Click(TObject *)
{
    OpenLink(QStringLiteral("http://" VINTREL_HOME_HOST "/Links/Go.asp?ID=NA&qq="), *Edit_SoftVer);
}
