#include "RequestBlocker.h"

#include "StoryFiles.h"

void RequestBlocker::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Data and blob addresses hold what the page carries already; they reach nothing.
    const QString scheme = info.requestUrl().scheme();
    info.block(scheme != QString::fromLatin1(StoryFiles::scheme) && scheme != QStringLiteral("data")
               && scheme != QStringLiteral("blob"));
}
