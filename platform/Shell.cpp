#include "Shell.h"

#include <QDesktopServices>
#include <QUrl>

void OpenInDefaultBrowser(const QString &address)
{
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
