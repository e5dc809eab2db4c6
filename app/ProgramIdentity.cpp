#include "ProgramIdentity.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>

void SetProgramIdentity()
{
    // The same images on every system; the icon picks the size that a place needs.
    QIcon icon;
    const QDir images(QStringLiteral(":/icon"));
    for (const QString &name : images.entryList(QDir::Files))
        icon.addFile(images.filePath(name));
    QGuiApplication::setWindowIcon(icon);
    QGuiApplication::setDesktopFileName(QStringLiteral(VINTREL_APP_ID));
}
