// F0: the toolkit's floor without a browser engine: a bare window with the title list.
#include "floor_common.h"

Q_LOGGING_CATEGORY(lcFloor, "vintrel.reading", QtWarningMsg)

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    FloorWindow floor;
    floor.window.show();
    return application.exec();
}
