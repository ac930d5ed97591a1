#pragma once

#include "platform/printqueue.h"

#include <QQueue>
#include <QStringList>
#include <optional>

// The attributes CUPS lists for a queue that takes jobs and prints them, one
// that takes them and holds them (stopped with cupsdisable), and one that
// refuses them (cupsreject, with its reason when one was given).
printqueue::Attributes acceptingQueue();
printqueue::Attributes stoppedQueue();
printqueue::Attributes refusingQueue(const QString &reason);

// A print system for tests. Until a test names a queue every print goes into
// its file, as with no print system; once named, every print goes to that
// queue, which answers with the attributes given and the job lists queued
// (first queued, first listed). A listing without a queued answer is a test
// failure, and so is an answer left unused.
class ScriptedPrintQueue final : public printqueue::Provider
{
public:
    ScriptedPrintQueue() = default;
    ~ScriptedPrintQueue() override;
    ScriptedPrintQueue(const ScriptedPrintQueue &) = delete;
    ScriptedPrintQueue &operator=(const ScriptedPrintQueue &) = delete;

    // The queue every print goes to and its attributes; nullopt when the
    // print system does not know it.
    void setQueue(const QString &name, std::optional<printqueue::Attributes> attributes);
    // The next listing of the queue's jobs; nullopt when it fails.
    void answerJobs(std::optional<QList<printqueue::Job>> jobs);
    // The print system's words for the last failed request (empty: it succeeded).
    void setLastError(const QString &text) { m_lastError = text; }
    // The queues asked about and listed, in order: "destination NAME", "jobs NAME".
    QStringList requests() const { return m_requests; }

    void verifyAllUsed();

    QString queueOf(const QPrinter &printer) override;
    std::optional<printqueue::Attributes> destination(const QString &queue) override;
    std::optional<QList<printqueue::Job>> jobs(const QString &queue) override;
    QString lastError() override { return m_lastError; }

private:
    QString m_queue;
    std::optional<printqueue::Attributes> m_attributes;
    QQueue<std::optional<QList<printqueue::Job>>> m_jobAnswers;
    QString m_lastError;
    QStringList m_requests;
};
