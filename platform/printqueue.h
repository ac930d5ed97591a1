#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class QPrinter;

// What the print system says of the queue a print goes to. Qt hands a job to
// the print system only when the painter has ended and does not pass on the
// answer, so the print command asks the print system itself: before anything
// is stored, whether the queue takes jobs, and after the page was sent,
// whether the job is there. The real provider asks CUPS; tests install a
// scripted one.
namespace printqueue {

// A destination's attributes as the print system lists them
// ("printer-is-accepting-jobs", "printer-state", "printer-state-message" ...).
using Attributes = QHash<QString, QString>;

struct Job
{
    int id = 0;
    QString title;
};

class Provider
{
public:
    virtual ~Provider() = default;
    // The queue printer sends its job to; empty when the job does not go
    // through the print system (a print into a file).
    virtual QString queueOf(const QPrinter &printer) = 0;
    // The queue's attributes; nullopt when the print system does not know
    // the queue or cannot be reached (lastError says why).
    virtual std::optional<Attributes> destination(const QString &queue) = 0;
    // This user's jobs on the queue, finished ones included; nullopt when
    // they cannot be listed (lastError says why).
    virtual std::optional<QList<Job>> jobs(const QString &queue) = 0;
    // The print system's words for the last request made on this thread
    // when it failed; empty after a success.
    virtual QString lastError() = 0;
};

// The provider in use: the installed one, else the standard one.
Provider &provider();
// Installs a provider (tests); nullptr restores the standard one.
void install(std::unique_ptr<Provider> provider);
// The standard provider: the print system once the window layer has set it
// (useCups), until then one that knows no queue.
void setStandard(std::unique_ptr<Provider> provider);

// The queue printer sends its job to, through provider(); empty for a print
// into a file.
QString queueOf(const QPrinter &printer);

// Why queue would refuse a job now: the print system's reason, empty when
// it gives none; nullopt when the queue takes jobs. A stopped queue takes
// them and holds them until it is started again.
std::optional<QString> refusal(const QString &queue);

// The newest of this user's jobs on queue; 0 when there is none or the
// jobs cannot be listed. Taken before a job is sent.
int newestJob(const QString &queue);

// Run at once after the job was sent: nullopt when queue holds a job named
// title newer than job after; otherwise why not, in the print system's
// words (empty when it gives none).
std::optional<QString> missingJob(const QString &queue, int after, const QString &title);

} // namespace printqueue
