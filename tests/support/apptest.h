#pragma once

#include "tests/support/scripteddialogs.h"
#include "tests/support/scriptedprintqueue.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// A test with a fresh temporary data folder (SystemDrive and HOME point into
// a temporary folder), fresh program-wide state, scripted dialogs and a
// scripted print system.
class AppTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedDialogs &dialogs() { return *m_dialogs; }
    ScriptedPrintQueue &printQueue() { return *m_printQueue; }
    // The data folder inside the temporary folder, created.
    QString dataDir() const;
    // A path inside the temporary folder (outside the data folder).
    QString tempPath(const QString &name) const;
    // Writes a supplier identity file of one line, the supplier's name, so
    // that start-up shows no welcome message.
    void writeSupplierName(const QString &name = QStringLiteral("Firma")) const;
    // Saves a red 8 x 4 picture under name in the temporary folder (its
    // format by the extension) and returns its path.
    QString writePicture(const QString &name) const;

private:
    QTemporaryDir m_temp;
    ScriptedDialogs *m_dialogs = nullptr; // owned by the dialog layer
    ScriptedPrintQueue *m_printQueue = nullptr; // owned by the print queue layer
    std::optional<QByteArray> m_savedSystemDrive;
    std::optional<QByteArray> m_savedHome;
};
