// The application object set up as the program's entry sets it up, for the tests that run
// the real window in-process. Error boxes are recorded instead of shown, unless a test
// wants to see the real one.
#pragma once

#include "Forms.h"
#include "QtString.h"
#include "TestStrings.h"

#include <QTest>

#include <memory>

struct ShownErrorBoxes
{
    QStringList captions;
    QStringList messages;

    void clear()
    {
        captions.clear();
        messages.clear();
    }
};

inline ShownErrorBoxes &ErrorBoxes()
{
    static ShownErrorBoxes boxes;
    return boxes;
}

// Fails the running test when an error box was shown since the boxes were last cleared; for
// the cleanup of tests in which no handler may fail.
inline void VerifyNoErrorBoxShown()
{
    QVERIFY2(ErrorBoxes().messages.isEmpty(), qPrintable(ErrorBoxes().messages.join(u'\n')));
}

// Counts the runs of a control's event from now on; the handler it had still runs.
inline std::shared_ptr<int> CountRuns(TNotifyEvent &event)
{
    auto runs = std::make_shared<int>(0);
    event = [runs, handler = event](TObject *sender) {
        ++*runs;
        if (handler)
            handler(sender);
    };
    return runs;
}

enum class ErrorBoxMode { Recorded, Real };

// Runs each test class in turn, built once the application object exists, with the test
// command line (the toolkit is given none); returns the number of failed test classes.
template <class... Tests>
int RunWithApplication(int argc, char *argv[], ErrorBoxMode mode = ErrorBoxMode::Recorded)
{
    TApplication application(argv[0]);
    Application->Initialize();
    Application->SetTitle(u"Vintrel");
    if (mode == ErrorBoxMode::Recorded) {
        Application->SetErrorBox([](const String &caption, const String &message) {
            ErrorBoxes().captions << ToQString(caption);
            ErrorBoxes().messages << ToQString(message);
        });
    }
    const auto run = [&](auto &&test) { return QTest::qExec(&test, argc, argv) != 0 ? 1 : 0; };
    return (run(Tests()) + ...);
}
