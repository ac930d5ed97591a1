/*
 * Imitates a CUPS print system for tests. The free functions build attribute maps like those CUPS
 * lists for a cups-pdf queue. ScriptedPrintQueue sends every printer to the one named queue and
 * answers that queue's attributes. It dequeues one job listing per jobs call and logs each
 * destination and jobs request in order.
 */
#include "tests/support/scriptedprintqueue.h"

#include <gtest/gtest.h>

namespace {

// As cupsGetNamedDest lists a queue of the cups-pdf driver.
printqueue::Attributes cupsQueue(const char *accepting, const char *state, const char *reasons)
{
    // All three queue kinds share these attributes; only accepting, state and reasons differ. In
    // IPP, printer-state 3 is idle and 5 is stopped.
    return {
        {QStringLiteral("device-uri"), QStringLiteral("cups-pdf:/")},
        {QStringLiteral("printer-info"), QStringLiteral("Kancelária")},
        {QStringLiteral("printer-is-accepting-jobs"), QString::fromLatin1(accepting)},
        {QStringLiteral("printer-is-shared"), QStringLiteral("true")},
        {QStringLiteral("printer-make-and-model"), QStringLiteral("Generic CUPS-PDF Printer (w/ options)")},
        {QStringLiteral("printer-state"), QString::fromLatin1(state)},
        {QStringLiteral("printer-state-reasons"), QString::fromLatin1(reasons)},
        {QStringLiteral("printer-uri-supported"), QStringLiteral("ipp://localhost/printers/Kancelaria")},
    };
}

} // namespace

printqueue::Attributes acceptingQueue()
{
    return cupsQueue("true", "3", "none");
}

printqueue::Attributes stoppedQueue()
{
    return cupsQueue("true", "5", "paused");
}

printqueue::Attributes refusingQueue(const QString &reason)
{
    printqueue::Attributes attributes = cupsQueue("false", "3", "none");
    // Without a reason the queue lists no printer-state-message at all.
    if (!reason.isEmpty())
        attributes.insert(QStringLiteral("printer-state-message"), reason);
    return attributes;
}

ScriptedPrintQueue::~ScriptedPrintQueue()
{
    verifyAllUsed();
}

void ScriptedPrintQueue::setQueue(const QString &name, std::optional<printqueue::Attributes> attributes)
{
    m_queue = name;
    m_attributes = std::move(attributes);
}

void ScriptedPrintQueue::answerJobs(std::optional<QList<printqueue::Job>> jobs)
{
    m_jobAnswers.enqueue(std::move(jobs));
}

void ScriptedPrintQueue::verifyAllUsed()
{
    if (!m_jobAnswers.isEmpty())
        ADD_FAILURE() << m_jobAnswers.size() << " unused answer(s) to a listing of print jobs";
    // Cleared so the destructor does not report the same answers again.
    m_jobAnswers.clear();
}

QString ScriptedPrintQueue::queueOf(const QPrinter &)
{
    // The same queue for every printer. It is empty until setQueue is called.
    return m_queue;
}

std::optional<printqueue::Attributes> ScriptedPrintQueue::destination(const QString &queue)
{
    m_requests << QStringLiteral("destination ") + queue;
    // Any other name answers nullopt, as a queue the print system does not know.
    return queue == m_queue ? m_attributes : std::nullopt;
}

std::optional<QList<printqueue::Job>> ScriptedPrintQueue::jobs(const QString &queue)
{
    m_requests << QStringLiteral("jobs ") + queue;
    if (m_jobAnswers.isEmpty()) {
        ADD_FAILURE() << "Unexpected listing of the print jobs of " << queue.toStdString();
        return std::nullopt;
    }
    // The queue name is only logged: answers are used in order whichever queue is listed.
    return m_jobAnswers.dequeue();
}
