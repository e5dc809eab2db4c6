#include "TextEncoding.h"

#include <langinfo.h>

QByteArray SystemAnsiCodePage()
{
    // The application object has taken the locale from the environment by now.
    return QByteArray(nl_langinfo(CODESET));
}
