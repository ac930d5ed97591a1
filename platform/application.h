#pragma once

#include <QApplication>

// The program's application object. Commands reach their handlers through
// guardedConnect (platform/errors.h), which reports their errors; an
// exception that still leaves an event handler is caught here as the last
// resort, shown in the error dialog, and the event loop goes on.
class Application final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Application)

public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Loads Qt's own Slovak texts (qtbase_sk), then the program's catalogue of
// the standard texts that one lacks; silent when a catalogue is missing.
void installSlovakTranslation(QCoreApplication &app);

// The application's title: the name of the program that boxes without a title
// of their own show. Qt would append a display name to every window title on
// Linux ("Durnel — Durnel"), so only the name is set.
void setApplicationTitle(const QString &title);
