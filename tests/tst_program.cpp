// The real program, started as a user starts it, on the display the tests run on.
#include "RealProgram.h"

#include <QTemporaryDir>

using namespace RealProgram;

namespace {

// The program installed in folder with the first title's story and its sheets, and that
// story as the reading position; empty when something could not be placed.
QString installShowingFirstStory(const QString &folder)
{
    const QString exe = install(folder);
    const QDir stories(QDir(folder).filePath(QStringLiteral("txt")));
    const QDir collection(QFileInfo(QStringLiteral(VINTREL_EXE)).dir().filePath(QStringLiteral("txt")));
    if (exe.isEmpty() || !QDir().mkdir(stories.path()))
        return QString();
    for (const QString &name : {QStringLiteral("story.css"), QStringLiteral("story-dark.css"), QStringLiteral("10.html")}) {
        if (!QFile::copy(collection.filePath(name), stories.filePath(name)))
            return QString();
    }
    WriteTestFile(QDir(folder).filePath(QStringLiteral("浏览记录.txt")), "0");
    return exe;
}

} // namespace

class TestProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsWithItsCaptionAndExitsCleanly()
    {
        QTemporaryDir dir;
        const QString exe = install(dir.path());
        QVERIFY(!exe.isEmpty());
        Instance instance(exe);
        VERIFY_WINDOW_SHOWN(instance);
        QCOMPARE(xdotool({QStringLiteral("getwindowname"), instance.window()}), QStringLiteral("Vintrel1.0.20131109"));

        instance.clickExit();
        QProcess &program = instance.process();
        QVERIFY(program.waitForFinished(windowTimeoutMs));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        // Starting and closing writes nothing beside the program.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("Vintrel"), QStringLiteral("vintrel-webengine.so")}));
    }

    // A dark desktop gives the toolkit a dark palette, and the story its dark paper.
    void storyFollowsTheDesktopsLightOrDark_data()
    {
        QTest::addColumn<QString>("gtkTheme");
        QTest::addColumn<QString>("paper");
        QTest::addRow("light") << QStringLiteral("Adwaita") << QStringLiteral("#fbf6ec");
        QTest::addRow("dark") << QStringLiteral("Adwaita:dark") << QStringLiteral("#1f1c18");
    }

    void storyFollowsTheDesktopsLightOrDark()
    {
        QFETCH(QString, gtkTheme);
        QFETCH(QString, paper);
        QTemporaryDir dir;
        const QString exe = installShowingFirstStory(dir.path());
        QVERIFY(!exe.isEmpty());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
        environment.insert(QStringLiteral("GTK_THEME"), gtkTheme);
        Instance program(exe, environment);
        VERIFY_WINDOW_SHOWN(program);
        // In the story view's left margin, beside the text.
        QString seen;
        const bool followed = QTest::qWaitFor([&] { return (seen = program.pixel(QPoint(215, 300))) == paper; }, windowTimeoutMs);
        QVERIFY2(followed, qPrintable(QStringLiteral("the paper stays %1").arg(seen)));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab pressed on the keyboard while the story view's engine has the
    // focus still reach the window: the About page replaces the story's paper, and back.
    void pageKeysReachTheWindowFromTheStoryView()
    {
        QTemporaryDir dir;
        const QString exe = installShowingFirstStory(dir.path());
        QVERIFY(!exe.isEmpty());
        Instance program(exe);
        VERIFY_WINDOW_SHOWN(program);
        // In the story view's left margin, beside the text.
        const QPoint margin(215, 300);
        const QString paper = QStringLiteral("#fbf6ec");
        const auto shows = [&](bool story) {
            return QTest::qWaitFor([&] { return (program.pixel(margin) == paper) == story; }, windowTimeoutMs);
        };
        QVERIFY(shows(true));
        program.clickAt({500, 300});
        program.keys({QStringLiteral("ctrl+Tab")});
        QVERIFY2(shows(false), "Ctrl+Tab left the story shown");
        program.keys({QStringLiteral("ctrl+shift+Tab")});
        QVERIFY2(shows(true), "Ctrl+Shift+Tab did not bring the story back");
    }
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
