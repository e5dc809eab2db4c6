#include "Classes.h"

#include <QFile>

QString TStrings::Strings(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return Get(index);
}

int TStringList::Add(const QString &text)
{
    rows_.append(text);
    return Count() - 1;
}

QStringList LoadUtf8Lines(const QString &resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Cannot open resource \"%1\"").arg(resourcePath));
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}
