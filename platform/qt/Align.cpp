#include "Align.h"

#include <QList>
#include <QVariant>
#include <QWidget>

void AlignControls(QWidget &container)
{
    QRect rest = container.rect();
    const QList<QWidget *> controls = container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    const auto alignedTo = [&controls](QStringView edge) {
        QList<QWidget *> aligned;
        for (QWidget *control : controls) {
            if (control->property("Align").toString() == edge)
                aligned << control;
        }
        return aligned;
    };
    for (QWidget *control : alignedTo(u"alTop")) {
        control->setGeometry(rest.left(), rest.top(), rest.width(), control->height());
        rest.setTop(rest.top() + control->height());
    }
    for (QWidget *control : alignedTo(u"alBottom")) {
        control->setGeometry(rest.left(), rest.bottom() + 1 - control->height(), rest.width(), control->height());
        rest.setBottom(rest.bottom() - control->height());
    }
    for (QWidget *control : alignedTo(u"alLeft")) {
        control->setGeometry(rest.left(), rest.top(), control->width(), rest.height());
        rest.setLeft(rest.left() + control->width());
    }
}
