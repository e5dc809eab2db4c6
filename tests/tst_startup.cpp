// The start-up sequence and the default error handling, run in-process on the real window.
#include "ProgramFolder.h"
#include "TestApplication.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

class ThrowingForm : public TForm
{
public:
    explicit ThrowingForm(TComponent *owner) : TForm(owner) { throw Exception(u"cannot build"); }
};

ThrowingForm *throwingReference = nullptr;
bool referenceSetBeforeConstruction = false;

class ProbeForm : public TForm
{
public:
    static ProbeForm *reference;
    explicit ProbeForm(TComponent *owner) : TForm(owner) { referenceSetBeforeConstruction = reference == this; }
};
ProbeForm *ProbeForm::reference = nullptr;

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ErrorBoxes().clear(); }

    void startup_captionTitlesAndNothingWritten()
    {
        const ProgramFolder folder(ProgramFolder::Stories::None);
        const auto form = folder.createWindow();
        QCOMPARE(form->windowTitle(), QStringLiteral("Vintrel1.0.20131109"));
        QCOMPARE(ProductCode, QStringLiteral("Morlenti"));
        QCOMPARE(form->ListBox_Name->Count(), 631);
        QCOMPARE(form->ListBoxPath->Count(), 631);
        QCOMPARE(form->ListBox_Name->Items()->Strings(0), QStringLiteral("神射手和狮子"));
        QCOMPARE(form->ListBoxPath->Items()->Strings(630), QStringLiteral("99"));
        QCOMPARE(form->ListBox_List->Count(), 632);
        // No reading position yet: nothing selected, nothing shown, no count, no box.
        QCOMPARE(form->ListBox_Name->ItemIndex(), -1);
        QVERIFY(form->WebBrowser1->RequestedPath().empty());
        QCOMPARE(form->StatusBar1->Panels(1)->Text(), QString());
        QVERIFY(ErrorBoxes().messages.isEmpty());
        QVERIFY(folder.entries().isEmpty());
    }

    void expansionFailure_oneBoxTitlesKeptRestoreSkipped()
    {
        const ProgramFolder folder(ProgramFolder::Stories::None);
        QVERIFY(folder.writePosition("0"));
        const auto form = folder.createWindow([](TForm1 &window) {
            TListBoxItems *catalogue = window.ListBox_List->Items();
            catalogue->Clear();
            for (const char *row : {"first=1.html", "甲=2.html", "no delimiter", "乙=3.html"})
                catalogue->Add(Utf8Decode(row));
        });
        QCOMPARE(ErrorBoxes().captions, QStringList{QStringLiteral("Vintrel")});
        QCOMPARE(ErrorBoxes().messages, QStringList{QStringLiteral("List index out of bounds (1)")});
        QCOMPARE(form->windowTitle(), QStringLiteral("Vintrel1.0.20131109"));
        QCOMPARE(form->ListBox_Name->Count(), 2);
        QCOMPARE(form->ListBoxPath->Count(), 1);
        QCOMPARE(form->ListBox_Name->ItemIndex(), -1);
        QCOMPARE(form->StatusBar1->Panels(1)->Text(), QString());
    }

    void handlerException_showsBoxAndProgramGoesOn()
    {
        TButton button;
        int runs = 0;
        button.OnClick = [&runs](TObject *) {
            ++runs;
            throw Exception(u"坏了");
        };
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(runs, 2);
        QCOMPARE(ErrorBoxes().captions, (QStringList{QStringLiteral("Vintrel"), QStringLiteral("Vintrel")}));
        QCOMPARE(ErrorBoxes().messages, (QStringList{QStringLiteral("坏了"), QStringLiteral("坏了")}));
    }

    void silentAbort_showsNothing()
    {
        TButton button;
        int runs = 0;
        button.OnClick = [&runs](TObject *) {
            ++runs;
            Abort();
        };
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(ErrorBoxes().messages.isEmpty());
    }

    void clickFromCode_runsAtOnceOnAHiddenButtonAndPassesFailuresOn()
    {
        TButton button;
        QVERIFY(button.isHidden());
        int runs = 0;
        button.OnClick = [&runs](TObject *sender) {
            ++runs;
            if (runs == 2)
                throw Exception(u"to the caller: " + ToString(dynamic_cast<QObject *>(sender)->objectName()));
        };
        button.setObjectName(QStringLiteral("Hidden"));
        button.Click();
        QCOMPARE(runs, 1);
        try {
            button.Click();
            QFAIL("no exception");
        } catch (const Exception &error) {
            QCOMPARE(error.Message(), QStringLiteral("to the caller: Hidden"));
        }
        QVERIFY(ErrorBoxes().messages.isEmpty());
    }

    void createForm_failureResetsTheReference()
    {
        throwingReference = reinterpret_cast<ThrowingForm *>(this);
        QVERIFY_THROWS_EXCEPTION(Exception, Application->CreateForm(throwingReference));
        QCOMPARE(throwingReference, nullptr);
        QCOMPARE(Application->MainForm(), nullptr);
    }

    void createForm_setsTheReferenceBeforeConstruction()
    {
        Application->CreateForm(ProbeForm::reference);
        QVERIFY(referenceSetBeforeConstruction);
        QCOMPARE(Application->MainForm(), ProbeForm::reference);
    }
};

int main(int argc, char *argv[])
{
    return RunWithApplication<TestStartup>(argc, argv);
}

#include "tst_startup.moc"
