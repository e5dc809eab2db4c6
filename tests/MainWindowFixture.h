// The main window as the program brings it up: built from its stored layout, loaded (with
// the skin on or off) and shown, with a folder of the test's own as the program directory.
#pragma once

#include "BusyMachine.h"
#include "QtString.h"
#include "TestStrings.h"
#include "Unit1.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <memory>

inline std::unique_ptr<TForm1> showMainWindow(bool skinned, const QString &programDir)
{
    Application->SetExeNameForTesting(ToString(programDir + QStringLiteral("/Vintrel")));
    auto form = std::make_unique<TForm1>();
    Form1 = form.get();
    form->SkinData1->setActive(skinned);
    form->DoCreate();
    form->Show();
    return form;
}

// Shows a small page of the program directory in the story view; true once it has loaded.
// The view's engine then takes the focus and the keys.
inline bool showSmallPage(TForm1 &form, const QString &programDir)
{
    QFile page(QDir(programDir).filePath(QStringLiteral("page.html")));
    if (!page.open(QIODevice::WriteOnly))
        return false;
    page.write("<html><body><p>Fable</p></body></html>");
    page.close();
    QSignalSpy loaded(form.WebBrowser1, &TWebBrowser::PageLoaded);
    form.WebBrowser1->Navigate(ToString(page.fileName()));
    return loaded.wait(busyMachineDeadlineMs);
}
