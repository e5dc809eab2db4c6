// F1: the naive reader: the same window with a Qt WebEngine view created before the window
// is shown, loading the same story file; choosing a title loads its story.
#include "floor_common.h"

#include <QUrl>
#include <QWebEngineView>

Q_LOGGING_CATEGORY(lcFloor, "vintrel.reading", QtWarningMsg)

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    FloorWindow floor;
    auto *view = new QWebEngineView(&floor.window);
    view->setGeometry(203, 37, 588, 522);
    QObject::connect(view, &QWebEngineView::loadFinished, view, [view](bool ok) {
        qCInfo(lcFloor) << "page loaded" << ok << view->url().toLocalFile();
    });
    QObject::connect(floor.titles, &QListWidget::currentRowChanged, view,
                     [&floor, view](int row) { view->load(QUrl::fromLocalFile(floor.storyPath(row))); });
    floor.titles->setCurrentRow(5);
    floor.window.show();
    floor.titles->setFocus();
    return application.exec();
}
