// What both floors share: a fixed window of the program's size with the 631 titles in a
// list on the left, built from the same catalogue as the program.
#pragma once

#include "CatalogueExpansion.h"

#include <QApplication>
#include <QListWidget>
#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcFloor)

struct FloorWindow
{
    QWidget window;
    QListWidget *titles = new QListWidget(&window);
    TStringList titleRows;
    TStringList keyRows;

    FloorWindow()
    {
        window.setFixedSize(798, 611);
        window.setWindowTitle(QStringLiteral("Floor"));
        titles->setGeometry(0, 37, 193, 524);
        ExpandCatalogue(TStringList(BuiltInCatalogue()), titleRows, keyRows);
        for (const String &title : titleRows.Rows())
            titles->addItem(QString::fromStdU16String(title));
    }

    QString storyPath(int row) const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/txt/") + QString::fromStdU16String(keyRows[row])
            + QStringLiteral(".html");
    }
};
