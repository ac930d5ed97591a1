#include "editor/TfUdaje.h"
#include "editor/startup.h"
#include "platform/application.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Durnel"));
    QApplication::setApplicationDisplayName(QStringLiteral("Durnel"));
    installSlovakTranslation(app);

    createStartupWindows();
    fUdaje->show();
    const int result = app.exec();
    destroyStartupWindows();
    return result;
}
