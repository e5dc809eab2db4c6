#include "TextEncoding.h"

#include <windows.h>

QByteArray SystemAnsiCodePage()
{
    const UINT codePage = GetACP();
    if (codePage == CP_UTF8)
        return QByteArrayLiteral("UTF-8");
    return QByteArrayLiteral("windows-") + QByteArray::number(codePage);
}
