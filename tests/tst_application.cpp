#include "Application.h"
#include "SysUtils.h"
#include "TestStrings.h"

#include <QTest>

#include <functional>
#include <stdexcept>
#include <vector>

// The window each backend builds; here, one that can fail while it is built.
class TForm
{
public:
    explicit TForm(void *) { }
    virtual ~TForm() = default;
    void DoCreate() { created = true; }
    bool created = false;
};

namespace {

struct Box {
    String caption;
    String message;
};

// The toolkit's part: the system's box and path, recorded.
class RecordingApplication final : public TCustomApplication
{
public:
    std::vector<Box> systemBoxes;
    TForm *adopted = nullptr;

private:
    String ExecutablePath() const override { return u"/opt/vintrel/Vintrel"; }
    void ShowErrorBox(const String &caption, const String &message) override
    {
        systemBoxes.push_back({caption, message});
    }
    void AdoptMainForm(TForm *form) override { adopted = form; }
};

class FailingForm final : public TForm
{
public:
    explicit FailingForm(void *owner) : TForm(owner) { throw EFileError(u"layout missing"); }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handleException_data()
    {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("shown");
        QTest::newRow("program's exception")
            << std::function<void()>([] { throw EFileError(u"文件无法打开"); }) << QStringLiteral("文件无法打开");
        QTest::newRow("standard exception, UTF-8")
            << std::function<void()>([] { throw std::runtime_error("\xe5\x86\x85\xe5\xad\x98 bad"); })
            << QStringLiteral("内存 bad");
        QTest::newRow("anything else") << std::function<void()>([] { throw 42; }) << QStringLiteral("Unknown exception");
    }
    void handleException()
    {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, shown);
        RecordingApplication application;
        application.SetTitle(u"Vintrel");
        try {
            raise();
        } catch (...) {
            application.HandleException();
        }
        QCOMPARE(application.systemBoxes.size(), size_t(1));
        QCOMPARE(application.systemBoxes[0].caption, String(u"Vintrel"));
        QCOMPARE(application.systemBoxes[0].message, shown.toStdU16String());
    }

    void silentAbortShowsNothing()
    {
        RecordingApplication application;
        try {
            throw EAbort(u"");
        } catch (...) {
            application.HandleException();
        }
        QVERIFY(application.systemBoxes.empty());
    }

    void errorBoxReplacesTheSystemBox()
    {
        RecordingApplication application;
        application.SetTitle(u"Vintrel");
        std::vector<Box> observed;
        application.SetErrorBox([&](const String &caption, const String &message) { observed.push_back({caption, message}); });
        application.ShowException(u"List index out of bounds (1)");
        QVERIFY(application.systemBoxes.empty());
        QCOMPARE(observed.size(), size_t(1));
        QCOMPARE(observed[0].caption, String(u"Vintrel"));
        QCOMPARE(observed[0].message, String(u"List index out of bounds (1)"));
    }

    void exeNameIsTheSystemsUnlessOverridden()
    {
        RecordingApplication application;
        QCOMPARE(application.ExeName(), String(u"/opt/vintrel/Vintrel"));
        application.SetExeNameForTesting(u"/tmp/run/Vintrel");
        QCOMPARE(application.ExeName(), String(u"/tmp/run/Vintrel"));
    }

    void createFormAdoptsTheBuiltWindow()
    {
        RecordingApplication application;
        TForm *reference = nullptr;
        application.CreateForm(reference);
        QVERIFY(reference);
        QVERIFY(reference->created);
        QCOMPARE(application.adopted, reference);
        delete reference;
    }

    void createFormThatFailsClearsTheReference()
    {
        RecordingApplication application;
        FailingForm *reference = nullptr;
        QVERIFY_THROWS_EXCEPTION(EFileError, application.CreateForm(reference));
        QCOMPARE(reference, nullptr);
        QCOMPARE(application.adopted, nullptr);
    }
};

QTEST_APPLESS_MAIN(TestApplication)
#include "tst_application.moc"
