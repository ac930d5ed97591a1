/*
 * Drives the invoice window's print button against a scripted print queue and judges each print by
 * one snapshot of the register rows, the stock, the last-number file, the number label and the
 * state globals. The queue's answers are queued before the click: first the destination's state,
 * then the job lists read before and after the page goes out. A queue that refuses jobs stops the
 * print before anything is stored. A job list that gains no job named after the invoice leaves the
 * invoice stored but not issued. A new job with that name counts as a print and issues the
 * invoice, even on a stopped queue.
 */
#include "editor/TfUdaje.h"
#include "editor/invoicestate.h"
#include "records/database.h"
#include "records/register/TfFaktury.h"
#include "records/stock/TfPolozky.h"
#include "tests/records/register/registerfixture.h"
#include "tests/support/stockdatabase.h"
#include "tests/support/windows.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using dialogs::Button;
using printqueue::Job;

// The print command sending to a print queue, with the program's own
// register and stock and an invoice of three screws from the stock. The
// scripted queue stands for the print system; the printer writes the page
// into a file, where the queue would print it.
class PrintToQueue : public WindowsTest
{
protected:
    // Start::ByTest keeps the windows closed until SetUp calls start().
    PrintToQueue()
        : WindowsTest({QStringLiteral("Dodávateľ s.r.o.")}, Start::ByTest)
    {
    }

    // Order matters: the register's path file must exist before start(), the stock and the invoice
    // need the open windows, and PDF output to a file lets a test see whether a page was written.
    void SetUp() override
    {
        WindowsTest::SetUp();
        database::writePathFile(QStringLiteral("faktury.ini"), createRegisterFile(tempPath(QStringLiteral("faktúry.db"))));
        start();
        m_screws = addScrews(fPolozky->database());
        putScrewsOnInvoice(QStringLiteral("2026009"));
        fUdaje->printer().setOutputFormat(QPrinter::PdfFormat);
        fUdaje->printer().setOutputFileName(printedPath());
    }

    QString printedPath() const { return tempPath(QStringLiteral("tlač.pdf")); }
    QVariant registerValue(const QString &sql) const { return database::scalar(fFaktury->connection().db(), sql); }

    // Everything a print may change: the register's rows, the stock, the
    // last used number, the states.
    QStringList everything() const
    {
        QStringList values;
        // Each register row becomes "number=issued flag" in insertion order, so a second stored
        // row or a changed flag shows as a difference.
        QSqlQuery rows = database::exec(fFaktury->connection().db(),
                                        QStringLiteral("SELECT DOKLAD, Vystavena FROM FAKTURY ORDER BY ID_FAKTURY"));
        while (rows.next())
            values << rows.value(0).toString() + u'=' + rows.value(1).toString();
        const QSqlDatabase stock = fPolozky->database();
        // Tovar rows are counted as a whole, so any added row shows even where the screws' Stav is
        // unchanged.
        values << QStringLiteral("Stav=")
                      + database::scalar(stock, QStringLiteral("SELECT Stav FROM Sklad WHERE ID_Sklad = ?"), {m_screws})
                            .toString()
               << QStringLiteral("pohyby=")
                      + database::scalar(stock, QStringLiteral("SELECT count(*) FROM Tovar")).toString();
        // A missing or unreadable file gives an empty value instead of failing the snapshot.
        QFile lastNumber(gOldCisloPath);
        values << QStringLiteral("oldcislo=")
                      + (lastNumber.open(QIODevice::ReadOnly) ? QString::fromUtf8(lastNumber.readAll()) : QString())
               << QStringLiteral("lnaposledy=") + fUdaje->lnaposledy->text()
               << QStringLiteral("stavy=%1 %2 %3 %4").arg(gVystavena).arg(gStavFaktury).arg(gZmena).arg(gVDatabaze);
        return values;
    }

    // Stock row id of the screws, set in SetUp and used to read their Stav.
    qint64 m_screws = 0;
};

} // namespace

TEST_F(PrintToQueue, AQueueThatRefusesJobsIsReportedBeforeAnythingIsStoredAndChangesNothing)
{
    printQueue().setQueue(QStringLiteral("Kancelária"), refusingQueue(QStringLiteral("Toner sa minul")));
    // Put on the invoice from the stock: a print that went on would run the write-off.
    gStavFaktury = 3;
    const QStringList before = everything();
    dialogs().answerPrint(true);
    dialogs().expectMessage(QStringLiteral("Tlačiareň „Kancelária“ neprijíma tlačové úlohy.\nDôvod: Toner sa minul\n"
                                           "Faktúra sa nevytlačila a nič sa nezmenilo."),
                            Button::Ok);

    fUdaje->btTlac->click();

    ASSERT_FALSE(dialogs().messages().isEmpty());
    EXPECT_EQ(dialogs().messages().last().title, "Durnel");
    EXPECT_EQ(dialogs().messages().last().icon, dialogs::Icon::Warning);
    EXPECT_EQ(everything(), before);
    EXPECT_FALSE(QFileInfo::exists(printedPath()));
    // Only the destination was queried and no job list was read, so the refusal came before any
    // page was rendered.
    EXPECT_EQ(printQueue().requests(), QStringList{QStringLiteral("destination Kancelária")});

    // Stored unissued with "Uložiť faktúru": a refusal without a reason
    // leaves its stored state too.
    dialogs().expectMessage(QStringLiteral("Chcete uložiť \"faktúru\" do zoznamu?"), Button::Yes);
    fUdaje->btUlozFakDB->click();
    // An empty reason drops the reason line from the message, as the expected text below shows.
    printQueue().setQueue(QStringLiteral("Kancelária"), refusingQueue(QString()));
    const QStringList stored = everything();
    ASSERT_TRUE(stored.contains(QStringLiteral("2026009=0")));
    dialogs().answerPrint(true);
    dialogs().expectMessage(
        QStringLiteral("Tlačiareň „Kancelária“ neprijíma tlačové úlohy.\nFaktúra sa nevytlačila a nič sa nezmenilo."),
        Button::Ok);
    fUdaje->btTlac->click();
    // The stored, unissued row stays as it was: the refusal neither issues the invoice nor writes
    // off stock.
    EXPECT_EQ(everything(), stored);
}

TEST_F(PrintToQueue, AJobThePrintSystemDidNotMakeIsReportedAndTheInvoiceIsNotIssued)
{
    printQueue().setQueue(QStringLiteral("Kancelária"), acceptingQueue());
    const QList<Job> earlier{{41, QStringLiteral("Faktúra 2026008")}};
    // Two identical lists, read before and after the page, mean that the print system made no new
    // job.
    printQueue().answerJobs(earlier);
    printQueue().answerJobs(earlier);
    // The last error becomes the reason line of the warning.
    printQueue().setLastError(QStringLiteral("The printer or class is not accepting jobs."));
    dialogs().answerPrint(true);
    const QString refused = QStringLiteral("Tlačiareň „Kancelária“ neprevzala tlačovú úlohu faktúry.\n"
                                           "Dôvod: The printer or class is not accepting jobs.\n"
                                           "Faktúra sa nepovažuje za vystavenú.");
    dialogs().expectMessage(refused, Button::Ok);

    fUdaje->btTlac->click();

    ASSERT_FALSE(dialogs().messages().isEmpty());
    EXPECT_EQ(dialogs().messages().last(), errorBox(refused));
    // Stored with its stock movement before the page went out, as always;
    // not issued.
    EXPECT_EQ(everything(), (QStringList{"2026009=0", "Stav=10", "pohyby=2", "oldcislo=2026009\r\n",
                                         "lnaposledy=2026009", "stavy=0 0 0 1"}));

    // Printed again once the print system takes it: issued, not stored again.
    printQueue().setLastError(QString());
    printQueue().answerJobs(earlier);
    // This time the list read after the page gains job 42, named after the invoice, so the print
    // counts as taken.
    printQueue().answerJobs(earlier + QList<Job>{{42, QStringLiteral("Faktúra 2026009")}});
    dialogs().answerPrint(true);
    fUdaje->btTlac->click();
    // pohyby stays 2 and Stav stays 10: the second print issues the invoice without storing it or
    // writing off stock again.
    EXPECT_EQ(everything(), (QStringList{"2026009=1", "Stav=10", "pohyby=2", "oldcislo=2026009\r\n",
                                         "lnaposledy=2026009", "stavy=1 1 0 1"}));
}

TEST_F(PrintToQueue, AStoppedQueueHoldsTheJobNamedAfterTheInvoiceAndThatIsAPrint)
{
    printQueue().setQueue(QStringLiteral("Kancelária"), stoppedQueue());
    printQueue().answerJobs(QList<Job>{});
    // An empty list before and job 3 with the invoice's name after: the stopped queue holds the
    // job, and that counts as printed.
    printQueue().answerJobs(QList<Job>{{3, QStringLiteral("Faktúra 2026009")}});
    dialogs().answerPrint(true);

    fUdaje->btTlac->click();

    // The printer's document name equals the job name the queue reported.
    EXPECT_EQ(fUdaje->printer().docName(), QStringLiteral("Faktúra 2026009"));
    EXPECT_TRUE(QFileInfo::exists(printedPath()));
    EXPECT_EQ(everything(), (QStringList{"2026009=1", "Stav=10", "pohyby=2", "oldcislo=2026009\r\n",
                                         "lnaposledy=2026009", "stavy=1 1 0 1"}));
    // The destination is queried once, then the jobs are listed before and after the page.
    EXPECT_EQ(printQueue().requests(),
              (QStringList{"destination Kancelária", "jobs Kancelária", "jobs Kancelária"}));
}
