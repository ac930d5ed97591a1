#include "platform/cupsprintqueue.h"

#include "platform/printqueue.h"

#include <QPrinter>

#include <cups/cups.h>

namespace printqueue {

namespace {

// CUPS lists a destination without the text of its state ("Reason Unknown"
// or what the administrator gave when the queue was set to refuse jobs); it
// comes from the printer's own attributes.
QString stateMessage(const QString &printerUri)
{
    const QByteArray uri = printerUri.toUtf8();
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    // cupsDoRequest frees the request.
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString message;
    if (response) {
        if (ipp_attribute_t *attribute = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
            message = QString::fromUtf8(ippGetString(attribute, 0, nullptr));
        ippDelete(response);
    }
    return message;
}

class CupsQueues final : public Provider
{
public:
    QString queueOf(const QPrinter &printer) override
    {
        if (printer.outputFormat() != QPrinter::NativeFormat || !printer.outputFileName().isEmpty())
            return {};
        // "queue/instance": an instance is a set of options; the job goes to the queue.
        return printer.printerName().section(u'/', 0, 0);
    }

    std::optional<Attributes> destination(const QString &queue) override
    {
        const QByteArray name = queue.toUtf8();
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
        if (!dest)
            return std::nullopt;
        Attributes attributes;
        for (int i = 0; i < dest->num_options; ++i)
            attributes.insert(QString::fromUtf8(dest->options[i].name), QString::fromUtf8(dest->options[i].value));
        cupsFreeDests(1, dest);
        // Asked only for a refusing queue: a print to a working one makes no extra request.
        if (attributes.value(QStringLiteral("printer-is-accepting-jobs")) == QLatin1String("false")) {
            // A queue reached in more than one way lists each of its addresses.
            const QString uri = attributes.value(QStringLiteral("printer-uri-supported")).section(u',', 0, 0);
            const QString message = stateMessage(uri);
            if (!message.isEmpty())
                attributes.insert(QStringLiteral("printer-state-message"), message);
        }
        return attributes;
    }

    std::optional<QList<Job>> jobs(const QString &queue) override
    {
        const QByteArray name = queue.toUtf8();
        cups_job_t *listed = nullptr;
        const int count = cupsGetJobs(&listed, name.constData(), 1, CUPS_WHICHJOBS_ALL);
        if (count < 0 || (count == 0 && cupsLastError() >= IPP_STATUS_REDIRECTION_OTHER_SITE))
            return std::nullopt;
        QList<Job> jobs;
        jobs.reserve(count);
        for (int i = 0; i < count; ++i)
            jobs.append({listed[i].id, QString::fromUtf8(listed[i].title)});
        cupsFreeJobs(count, listed);
        return jobs;
    }

    QString lastError() override
    {
        if (cupsLastError() < IPP_STATUS_REDIRECTION_OTHER_SITE)
            return {};
        return QString::fromUtf8(cupsLastErrorString());
    }
};

} // namespace

void useCups()
{
    setStandard(std::make_unique<CupsQueues>());
}

} // namespace printqueue
