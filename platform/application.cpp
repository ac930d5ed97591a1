#include "platform/application.h"

#include "platform/errors.h"
#include "platform/qtdialogs.h"

#include <QLibraryInfo>
#include <QTranslator>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    dialogs::useQtDialogs();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(error);
    } catch (...) {
        // Letting anything through Qt's event loop would end the program and lose the invoice.
        reportError(AppError(QStringLiteral("Neznáma chyba.")));
    }
    return false;
}

void installSlovakTranslation(QCoreApplication &app)
{
    // Runs at every new invoice; the catalogue is installed once.
    static const QString kName = QStringLiteral("durnelQtbaseSk");
    if (app.findChild<QTranslator *>(kName, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(kName);
    if (translator->load(QStringLiteral("qtbase_sk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void setApplicationTitle(const QString &title)
{
    QCoreApplication::setApplicationName(title);
}
