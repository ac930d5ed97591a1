/*
 * Runs the program: translates it, builds the start-up windows, shows the main one and deletes
 * them after the event loop ends.
 */
#include "app/startup.h"
#include "editor/TfUdaje.h"
#include "platform/application.h"
#include "platform/productname.h"

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    setApplicationTitle(product::name());
    installSlovakTranslation(app);

    createStartupWindows();
    fUdaje->show();
    const int result = app.exec();
    destroyStartupWindows();
    return result;
}
