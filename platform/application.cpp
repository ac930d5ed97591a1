#include "platform/application.h"

#include "platform/cupsprintqueue.h"
#include "platform/errors.h"
#include "platform/qtdialogs.h"

#include <QLibraryInfo>
#include <QTranslator>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    dialogs::useQtDialogs();
    printqueue::useCups();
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

namespace {

void installCatalogue(QCoreApplication &app, const QString &name, const QString &file, const QString &folder)
{
    if (app.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installSlovakTranslation(QCoreApplication &app)
{
    // Runs at every new invoice; each catalogue is installed once. The one
    // installed last is asked first, so the program's own texts fill in
    // what Qt's catalogue lacks.
    installCatalogue(app, QStringLiteral("durnelQtbaseSk"), QStringLiteral("qtbase_sk"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installCatalogue(app, QStringLiteral("durnelStandardTextsSk"), QStringLiteral("qtstandard_sk"),
                     QStringLiteral(":/i18n"));
}

void setApplicationTitle(const QString &title)
{
    QCoreApplication::setApplicationName(title);
}
