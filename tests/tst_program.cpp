// The real program, started as a user starts it, on the display the tests run on.
#include "RealProgram.h"

#include <QTemporaryDir>

using namespace RealProgram;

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
};

QTEST_GUILESS_MAIN(TestProgram)
#include "tst_program.moc"
