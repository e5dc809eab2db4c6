#include "TabOrder.h"

#include "ComCtrls.h"

QList<QWidget *> TabStops(const QWidget &container)
{
    QList<QWidget *> stops;
    for (QWidget *control : container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control->isHidden())
            continue;
        if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            stops << control;
        for (const TTabSheet *page : control->findChildren<TTabSheet *>(Qt::FindDirectChildrenOnly)) {
            if (!page->isHidden())
                stops << TabStops(*page);
        }
    }
    return stops;
}
