#pragma once

#include <QString>

// The program's one name, as every caption, box title, question and hint
// shows it. Texts that name the previous version of the program (markers in
// stored files, the old data folder, the PDF creator) are not this name.
namespace product {

inline QString name()
{
    return QStringLiteral("Durnel");
}

// The main window's caption: the name spaced out in capitals.
inline QString caption()
{
    return QStringLiteral("D U R N E L");
}

// The main window's caption for a new invoice or an invoice file.
inline QString captionWith(const QString &subject)
{
    return caption() + QStringLiteral(" - ") + subject;
}

// A box title of the name and a kind ("Durnel - potvrdenie").
inline QString title(const QString &kind)
{
    return name() + QStringLiteral(" - ") + kind;
}

} // namespace product
