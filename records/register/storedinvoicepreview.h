#pragma once

#include <QSqlDatabase>
#include <QtGlobal>

#include <optional>

// The register's page command: draws the stored invoice with this key (none
// for an empty register) into the preview window at full size, with today's
// logo and signature as the options switch them for print, and shows the
// window on top without its toolbar. Nothing is written anywhere. An error
// while drawing (a picture that cannot be read, a database error) leaves the
// page as far as it was drawn and the window as it was.
void showStoredInvoicePage(const QSqlDatabase &db, std::optional<qint64> invoiceId);
