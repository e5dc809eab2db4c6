#include "Shell.h"

#include "QtString.h"

#include <QProcess>

void OpenInDefaultBrowser(const String &address)
{
    // The desktop's opener gets the address exactly as built: nothing parses, normalises
    // or escapes it on the way, as a URL class would.
    QProcess::startDetached(QStringLiteral("xdg-open"), {ToQString(address)});
}
