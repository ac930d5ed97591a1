/*
 * Checks how printqueue reads a print queue through AppTest's scripted printQueue(). refusal
 * reports a reason only when a queue refuses jobs or is unknown to the print system. newestJob and
 * missingJob together decide whether a print made a new job with the expected name. Each job-list
 * query takes the next scripted answer, so the answers must be queued in call order.
 */
#include "platform/printqueue.h"

#include "tests/support/apptest.h"

#include <gtest/gtest.h>

namespace {

using printqueue::Job;

// The fixture adds nothing to AppTest; it only names the tests.
class PrintQueue : public AppTest
{
};

TEST_F(PrintQueue, OnlyAQueueThatRefusesJobsIsARefusalAndItsReasonComesWithIt)
{
    // A missing attributes value means the print system does not know the queue; the refusal is
    // then the last error set below.
    const struct
    {
        const char *name;
        std::optional<printqueue::Attributes> attributes;
        std::optional<QString> refusal;
    } cases[] = {
        {"accepting", acceptingQueue(), std::nullopt},
        // Stopped: the queue holds the job and prints it once started again.
        {"stopped", stoppedQueue(), std::nullopt},
        {"refusing with a reason", refusingQueue(QStringLiteral("Toner sa minul")), QStringLiteral("Toner sa minul")},
        {"refusing without a reason", refusingQueue(QString()), QString()},
        {"unknown to the print system", std::nullopt, QStringLiteral("The printer or class does not exist.")},
    };
    // Set once before the loop; only the unknown-queue case reads it.
    printQueue().setLastError(QStringLiteral("The printer or class does not exist."));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        printQueue().setQueue(QStringLiteral("Kancelaria"), c.attributes);
        EXPECT_EQ(printqueue::refusal(QStringLiteral("Kancelaria")), c.refusal);
    }
}

TEST_F(PrintQueue, AJobCountsWhenItIsNewerThanTheJobsBeforeAndBearsTheName)
{
    const QList<Job> before{{7, QStringLiteral("Faktúra 2026009")}, {12, QStringLiteral("Dopis")}};
    const QString sendError = QStringLiteral("The printer or class is not accepting jobs.");
    // A missing value of nullopt means the job was found; otherwise it carries the last send
    // error.
    const struct
    {
        const char *name;
        std::optional<QList<Job>> after;
        std::optional<QString> missing;
    } cases[] = {
        {"made", before + QList<Job>{{13, QStringLiteral("Faktúra 2026009")}}, std::nullopt},
        {"none made", before, sendError},
        // An earlier print of the same invoice is not this job.
        {"only an earlier one of that name", QList<Job>{{7, QStringLiteral("Faktúra 2026009")}}, sendError},
        {"another job made meanwhile", before + QList<Job>{{13, QStringLiteral("Dopis")}}, sendError},
        {"jobs cannot be listed", std::nullopt, sendError},
    };
    printQueue().setQueue(QStringLiteral("Kancelaria"), acceptingQueue());
    printQueue().setLastError(sendError);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The first list answers newestJob and the second answers missingJob, in that order.
        printQueue().answerJobs(before);
        printQueue().answerJobs(c.after);
        const int newest = printqueue::newestJob(QStringLiteral("Kancelaria"));
        // 12 is the highest job id in before, so any counted job must be above 12; job 7 and a job
        // 13 named Dopis do not count.
        EXPECT_EQ(newest, 12);
        EXPECT_EQ(printqueue::missingJob(QStringLiteral("Kancelaria"), newest, QStringLiteral("Faktúra 2026009")),
                  c.missing);
    }

    // No jobs before, or none that can be listed: every job is newer.
    printQueue().answerJobs(QList<Job>{});
    // These two answers serve the two newestJob calls below: an empty list and a list that cannot
    // be fetched both give 0.
    printQueue().answerJobs(std::nullopt);
    EXPECT_EQ(printqueue::newestJob(QStringLiteral("Kancelaria")), 0);
    EXPECT_EQ(printqueue::newestJob(QStringLiteral("Kancelaria")), 0);
}

} // namespace
