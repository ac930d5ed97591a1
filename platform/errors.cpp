/*
 * Keeps an AppError's text both as a QString and, for what(), as UTF-8. It shows any exception as
 * an error box through the dialog layer, preferring an AppError's own QString.
 */
#include "platform/errors.h"

#include "platform/dialogs.h"
#include "platform/productname.h"

AppError::AppError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

void reportError(const std::exception &error)
{
    const auto *appError = dynamic_cast<const AppError *>(&error);
    // Any other exception's what() is read as UTF-8.
    const QString text = appError ? appError->message() : QString::fromUtf8(error.what());
    dialogs::message(product::title(QStringLiteral("chyba")), text, dialogs::Icon::Error, int(dialogs::Button::Ok));
}
