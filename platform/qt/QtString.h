// The program's text in and out of the toolkit's.
#pragma once

#include "String.h"

#include <QString>

inline QString ToQString(const String &text)
{
    return QString::fromStdU16String(text);
}

inline String ToString(const QString &text)
{
    return text.toStdU16String();
}
