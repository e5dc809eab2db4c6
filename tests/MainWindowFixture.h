// The main window as the program brings it up: built from its stored layout, loaded (with
// the skin on or off) and shown, with a folder of the test's own as the program directory.
#pragma once

#include "QtString.h"
#include "TestStrings.h"
#include "Unit1.h"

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
