#pragma once

#include "platform/dialogs.h"

#include <QSqlDatabase>
#include <functional>

// What the benchmarks share: the large registers and stocks they measure
// on, and a dialog layer that answers without showing anything.
namespace benchdata {

// Appends invoices to a register's tables, each with itemsEach items, their
// numbers, dates, customers and amounts spread over the register. Runs in
// the caller's transaction.
void fillRegister(const QSqlDatabase &db, int invoices, int itemsEach);

// Appends goods (codes 1..goods in a shuffled order, 1000 in stock) and
// invoicing movements spread over them. Runs in the caller's transaction.
void fillGoods(const QSqlDatabase &db, int goods, int movements);

// Answers every message box through a function (which may stop the
// benchmark on a box that must not appear); every other dialog is
// abandoned, an input box keeps its text.
class Dialogs final : public dialogs::Provider
{
public:
    using Answer = std::function<dialogs::Button(const dialogs::Message &)>;
    explicit Dialogs(Answer answer)
        : m_answer(std::move(answer))
    {
    }

    dialogs::Button message(const dialogs::Message &m) override { return m_answer(m); }
    QString openFile(const dialogs::FileRequest &) override { return {}; }
    QString saveFile(const dialogs::FileRequest &) override { return {}; }
    QString folder(const QString &, const QString &) override { return {}; }
    bool print(QPrinter &, const QString &) override { return false; }
    bool printerSetup(QPrinter &, const QString &) override { return false; }
    bool pageSetup(QPrinter &, const QString &) override { return false; }
    QString input(const dialogs::InputRequest &r) override { return r.text; }
    int execModal(QDialog &) override { return 0; }

private:
    Answer m_answer;
};

// A box while a benchmark measures is a fault of the benchmark.
[[noreturn]] dialogs::Button noBoxExpected(const dialogs::Message &m);

} // namespace benchdata
