#include "platform/printqueue.h"

#include "platform/providerslot.h"

#include <algorithm>
#include <utility>

namespace printqueue {

namespace {

// Stands in while no window layer has set the print system (a tool without
// windows): no print goes through a queue.
class NoQueues final : public Provider
{
public:
    QString queueOf(const QPrinter &) override { return {}; }
    std::optional<Attributes> destination(const QString &) override { return std::nullopt; }
    std::optional<QList<Job>> jobs(const QString &) override { return std::nullopt; }
    QString lastError() override { return {}; }
};

ProviderSlot<Provider, NoQueues> &slot()
{
    static ProviderSlot<Provider, NoQueues> slot;
    return slot;
}

} // namespace

Provider &provider()
{
    return slot().get();
}

void install(std::unique_ptr<Provider> provider)
{
    slot().install(std::move(provider));
}

void setStandard(std::unique_ptr<Provider> provider)
{
    slot().setStandard(std::move(provider));
}

QString queueOf(const QPrinter &printer)
{
    return provider().queueOf(printer);
}

std::optional<QString> refusal(const QString &queue)
{
    const std::optional<Attributes> attributes = provider().destination(queue);
    if (!attributes)
        return provider().lastError();
    // Only this attribute says whether a job is taken: a stopped queue
    // ("printer-state" 5, "paused") still takes jobs and holds them.
    if (attributes->value(QStringLiteral("printer-is-accepting-jobs")) != QLatin1String("false"))
        return std::nullopt;
    return attributes->value(QStringLiteral("printer-state-message"));
}

int newestJob(const QString &queue)
{
    const std::optional<QList<Job>> jobs = provider().jobs(queue);
    int newest = 0;
    if (jobs) {
        for (const Job &job : *jobs)
            newest = std::max(newest, job.id);
    }
    return newest;
}

std::optional<QString> missingJob(const QString &queue, int after, const QString &title)
{
    // The answer to the job's own request, before listing the jobs replaces it.
    const QString sendError = provider().lastError();
    const std::optional<QList<Job>> jobs = provider().jobs(queue);
    if (!jobs)
        return provider().lastError();
    const bool found = std::any_of(jobs->begin(), jobs->end(),
                                   [&](const Job &job) { return job.id > after && job.title == title; });
    if (found)
        return std::nullopt;
    return sendError;
}

} // namespace printqueue
