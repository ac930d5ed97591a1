/*
 * Turns English error texts from Qt's file classes, the system and SQLite into Slovak sentences
 * for the error dialog. Each known text becomes a Pattern through wholeText, and match returns the
 * Slovak text of the first pattern that fits the whole message, carrying over the parts that stood
 * in its placeholders. File messages are matched against patterns rebuilt on every call and fall
 * back to a reason chosen by the error kind. Database messages are matched against a list built
 * once and fall back to the message itself.
 */
#include "platform/errortexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

namespace errortexts {

namespace {

// A text matched whole, its placeholders %1 to %3 standing for any text;
// the same placeholder in the Slovak text takes what stood in its place.
struct Pattern
{
    // Anchored at both ends by wholeText, so only a whole message matches.
    QRegularExpression expression;
    // May hold %1 to %3, filled from the captures in order.
    QString slovak;
};

QRegularExpression wholeText(const QString &text)
{
    // Only %1, %2 and %3 count as placeholders; any other %n stays literal text.
    static const QRegularExpression placeholder(QStringLiteral("%[1-3]"));
    QStringList pieces;
    // Escaping keeps parentheses, dots, quotes and the like literal. Example: "no such table: %1"
    // becomes the pattern "no such table: (.*)" anchored at both ends.
    for (const QString &piece : text.split(placeholder))
        pieces << QRegularExpression::escape(piece);
    // Captures are numbered by where they stand, so the n-th placeholder of the text fills %n of
    // the Slovak text whatever its own number; every source text here lists them in order.
    const QString pattern = pieces.join(QStringLiteral("(.*)"));
    // DotMatchesEverything lets a placeholder span line breaks, as in a message holding a
    // multi-line name.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::DotMatchesEverythingOption);
}

std::optional<QString> match(const QList<Pattern> &patterns, const QString &text)
{
    // The first fitting pattern wins, so order matters: "database table is locked" would also fit
    // "database %1 is locked", with "table" as its capture, and it comes earlier in the list.
    for (const Pattern &pattern : patterns) {
        const QRegularExpressionMatch found = pattern.expression.match(text);
        if (!found.hasMatch())
            continue;
        QString slovak = pattern.slovak;
        // With no placeholders the loop does not run and the Slovak text is returned as it stands.
        for (int i = 1; i <= found.lastCapturedIndex(); ++i) {
            const QString placeholder = QLatin1Char('%') + QString::number(i);
            // Captured paths are shown with the platform's separators; for example, C:/data/a.fak
            // is shown as C:\data\a.fak on Windows.
            slovak.replace(placeholder, QDir::toNativeSeparators(found.captured(i)));
        }
        return slovak;
    }
    // No pattern fits; each caller chooses its own fallback.
    return std::nullopt;
}

// The system's reasons, by error number: compared with the system's own
// text for that number, which is what Qt passes on.
struct SystemReason
{
    // An errno value; its text is taken from strerror when the patterns are built.
    int code;
    const char *slovak;
};

constexpr SystemReason kSystemReasons[] = {
    {EACCES, "prístup zamietnutý"},
    {EPERM, "operácia nie je povolená"},
    {ENOENT, "súbor alebo priečinok neexistuje"},
    {ENOTDIR, "časť cesty nie je priečinok"},
    {EISDIR, "je to priečinok"},
    {EEXIST, "súbor už existuje"},
    {ENOTEMPTY, "priečinok nie je prázdny"},
    {EROFS, "disk je len na čítanie"},
    {ENOSPC, "na disku nie je voľné miesto"},
    {EDQUOT, "prekročená kvóta disku"},
    {EFBIG, "súbor je príliš veľký"},
    {ENAMETOOLONG, "názov súboru je príliš dlhý"},
    {ELOOP, "príliš veľa symbolických odkazov v ceste"},
    {EMFILE, "príliš veľa otvorených súborov"},
    {ENFILE, "v systéme je otvorených príliš veľa súborov"},
    {EIO, "chyba vstupu alebo výstupu zariadenia"},
    {EBUSY, "zariadenie alebo súbor sa práve používa"},
    {ETXTBSY, "súbor sa práve používa"},
    {EXDEV, "súbor nemožno presunúť na iný disk"},
    {EINVAL, "neplatný názov alebo parameter"},
    {ENXIO, "zariadenie neexistuje"},
    {ENODEV, "zariadenie neexistuje"},
    {EAGAIN, "prostriedok je dočasne nedostupný"},
    {ENOMEM, "nedostatok pamäte"},
    {EBADF, "neplatný popisovač súboru"},
    {ESTALE, "sieťový súbor už nie je dostupný"},
    {ETIMEDOUT, "vypršal časový limit"},
    {EINTR, "operácia bola prerušená"},
};

// Qt's own texts of its file classes, with their translation context.
struct QtText
{
    // Context and source are what QCoreApplication::translate looks up, so both must equal Qt's
    // own strings exactly.
    const char *context;
    const char *source;
    const char *slovak;
};

// The %1 in a source stands for a file name and is matched as any text.
constexpr QtText kQtTexts[] = {
    {"QSaveFile", "Existing file %1 is not writable", "existujúci súbor nie je možné prepísať"},
    {"QSaveFile", "Filename refers to a directory", "názov patrí priečinku"},
    {"QSaveFile", "QSaveFile cannot open '%1' without direct write fallback enabled.",
     "súbor sa nedá bezpečne nahradiť, lebo v jeho priečinku nemožno vytvoriť dočasný súbor"},
    {"QSaveFile", "Writing canceled by application", "zápis bol zrušený"},
    {"QIODevice", "file to open is a directory", "je to priečinok"},
    {"QIODevice", "Unknown error", "neznáma chyba"},
    {"QIODevice", "No such file or directory", "súbor alebo priečinok neexistuje"},
    {"QIODevice", "Permission denied", "prístup zamietnutý"},
    {"QIODevice", "Too many open files", "príliš veľa otvorených súborov"},
    {"QIODevice", "No space left on device", "na disku nie je voľné miesto"},
};

// Rebuilt on each call, so a catalogue installed or changed after start is followed, at the cost
// of compiling every pattern each time.
QList<Pattern> filePatterns()
{
    QList<Pattern> patterns;
    for (const QtText &text : kQtTexts) {
        // The Slovak literals carry diacritics and are UTF-8; the sources are plain ASCII.
        const QString slovak = QString::fromUtf8(text.slovak);
        const QString source = QString::fromLatin1(text.source);
        // The English form is always added, for a program running without a catalogue for Qt.
        patterns.append({wholeText(source), slovak});
        // The program's catalogue may already have put it into Slovak.
        const QString translated = QCoreApplication::translate(text.context, text.source);
        // Added only when the catalogue changed the text, so a missing translation adds no
        // duplicate pattern.
        if (translated != source)
            patterns.append({wholeText(translated), slovak});
    }
    // After the Qt texts, so for a message that both lists know, the Qt entry decides.
    for (const SystemReason &reason : kSystemReasons) {
        // strerror gives the system's own text for the code, decoded from the local 8-bit encoding
        // and trimmed to match the trimmed message.
        const QString system = QString::fromLocal8Bit(std::strerror(reason.code)).trimmed();
        patterns.append({wholeText(system), QString::fromUtf8(reason.slovak)});
    }
    return patterns;
}

// The fallback when the message matched nothing: a reason from the error kind alone.
QString reasonByKind(QFileDevice::FileError kind)
{
    switch (kind) {
    case QFileDevice::ReadError:
        return QStringLiteral("chyba pri čítaní");
    case QFileDevice::WriteError:
        return QStringLiteral("chyba pri zápise");
    case QFileDevice::FatalError:
        return QStringLiteral("závažná chyba súboru");
    case QFileDevice::ResourceError:
        return QStringLiteral("nedostatok miesta alebo prostriedkov systému");
    case QFileDevice::OpenError:
        return QStringLiteral("súbor sa nedá otvoriť");
    case QFileDevice::AbortError:
        return QStringLiteral("operácia bola prerušená");
    case QFileDevice::TimeOutError:
        return QStringLiteral("vypršal časový limit");
    case QFileDevice::RemoveError:
        return QStringLiteral("súbor sa nedá odstrániť");
    case QFileDevice::RenameError:
        return QStringLiteral("súbor sa nedá premenovať");
    case QFileDevice::PositionError:
        return QStringLiteral("chyba pri posune v súbore");
    case QFileDevice::ResizeError:
        return QStringLiteral("veľkosť súboru sa nedá zmeniť");
    case QFileDevice::PermissionsError:
        return QStringLiteral("prístupové práva súboru sa nedajú zmeniť");
    case QFileDevice::CopyError:
        return QStringLiteral("súbor sa nedá skopírovať");
    // No specific kind, so these fall through to the unknown-error text.
    case QFileDevice::NoError:
    case QFileDevice::UnspecifiedError:
        break;
    }
    return QStringLiteral("neznáma chyba");
}

// SQLite's messages: the texts of its result codes and the messages it
// forms about a statement.
constexpr std::pair<const char *, const char *> kSqliteTexts[] = {
    {"not an error", "bez chyby"},
    {"SQL logic error", "chyba v príkaze SQL"},
    {"access permission denied", "prístup k databáze zamietnutý"},
    {"query aborted", "príkaz bol prerušený"},
    {"interrupted", "príkaz bol prerušený"},
    {"database is locked", "databázu práve používa iný program"},
    {"database table is locked", "tabuľku databázy práve používa iný príkaz"},
    {"database table is locked: %1", "tabuľku %1 práve používa iný príkaz"},
    {"out of memory", "nedostatok pamäte"},
    {"attempt to write a readonly database", "do databázy nemožno zapisovať (je len na čítanie)"},
    {"disk I/O error", "chyba pri čítaní alebo zápise na disk"},
    {"database disk image is malformed", "súbor databázy je poškodený"},
    {"unknown operation", "neznáma operácia"},
    {"database or disk is full", "databáza alebo disk je plný"},
    {"unable to open database file", "súbor databázy sa nedá otvoriť"},
    {"locking protocol", "chyba uzamykania databázy"},
    {"database schema has changed", "štruktúra databázy sa medzitým zmenila"},
    {"string or blob too big", "text alebo údaj je príliš veľký"},
    {"constraint failed", "údaje porušujú pravidlo databázy"},
    {"datatype mismatch", "nesprávny typ údaja"},
    {"bad parameter or other API misuse", "nesprávne použitie databázy"},
    {"large file support is disabled", "veľké súbory nie sú podporované"},
    {"authorization denied", "prístup zamietnutý"},
    {"column index out of range", "číslo stĺpca je mimo rozsahu"},
    {"file is not a database", "súbor nie je databáza"},
    {"notification message", "oznámenie databázy"},
    {"warning message", "upozornenie databázy"},
    {"unknown error", "neznáma chyba databázy"},
    {"abort due to ROLLBACK", "príkaz bol zrušený vrátením transakcie"},
    {"another row available", "je k dispozícii ďalší riadok"},
    {"no more rows available", "ďalšie riadky nie sú k dispozícii"},
    {"no such table: %1", "tabuľka %1 neexistuje"},
    {"no such column: %1", "stĺpec %1 neexistuje"},
    {"no such function: %1", "funkcia %1 neexistuje"},
    {"table %1 already exists", "tabuľka %1 už existuje"},
    {"index %1 already exists", "index %1 už existuje"},
    {"ambiguous column name: %1", "názov stĺpca %1 nie je jednoznačný"},
    {"UNIQUE constraint failed: %1", "hodnota v %1 už v databáze je"},
    {"NOT NULL constraint failed: %1", "chýba povinná hodnota %1"},
    {"CHECK constraint failed: %1", "hodnota porušuje pravidlo %1"},
    {"FOREIGN KEY constraint failed", "záznam sa odvoláva na neexistujúci záznam"},
    {"near \"%1\": syntax error", "chyba v príkaze SQL pri \"%1\""},
    {"incomplete input", "neúplný príkaz SQL"},
    {"unrecognized token: %1", "neznámy symbol v príkaze SQL: %1"},
    {"cannot start a transaction within a transaction", "transakcia už prebieha"},
    {"cannot commit - no transaction is active", "nie je čo potvrdiť, žiadna transakcia neprebieha"},
    {"cannot rollback - no transaction is active", "nie je čo vrátiť, žiadna transakcia neprebieha"},
    {"cannot commit transaction - SQL statements in progress",
     "transakciu nemožno potvrdiť, kým prebiehajú príkazy"},
    {"too many SQL variables", "príkaz má príliš veľa hodnôt"},
    // Attaching a second file to a connection and its journal.
    {"database %1 is already in use", "databáza %1 sa už používa"},
    {"database is already attached", "databáza je už pripojená"},
    {"database %1 is locked", "databázu %1 práve používa iný príkaz"},
    {"no such database: %1", "databáza %1 nie je pripojená"},
    {"cannot detach database %1", "databázu %1 nemožno odpojiť"},
    {"too many attached databases - max %1", "pripojených databáz je priveľa (najviac %1)"},
    {"unable to open database: %1", "databázu %1 sa nepodarilo otvoriť"},
    {"cannot change into wal mode from within a transaction", "žurnál databázy nemožno zmeniť počas transakcie"},
    {"cannot change out of wal mode from within a transaction", "žurnál databázy nemožno zmeniť počas transakcie"},
    {"table %1 has %2 columns but %3 values were supplied", "tabuľka %1 má %2 stĺpcov, príkaz dáva %3 hodnôt"},
    {"%1 values for %2 columns", "%1 hodnôt pre %2 stĺpcov"},
    // Qt's own texts of its SQLite driver and table model, given when SQLite
    // said nothing.
    {"Error opening database", "databázu sa nepodarilo otvoriť"},
    {"Error closing database", "databázu sa nepodarilo zatvoriť"},
    {"Unable to begin transaction", "transakciu sa nepodarilo začať"},
    {"Unable to commit transaction", "transakciu sa nepodarilo potvrdiť"},
    {"Unable to rollback transaction", "transakciu sa nepodarilo vrátiť"},
    {"Unable to fetch row", "riadok sa nepodarilo načítať"},
    {"Unable to execute statement", "príkaz sa nepodarilo vykonať"},
    {"Unable to execute multiple statements at a time", "naraz možno vykonať len jeden príkaz"},
    {"Unable to reset statement", "príkaz sa nepodarilo pripraviť znova"},
    {"Unable to bind parameters", "hodnoty príkazu sa nepodarilo priradiť"},
    {"Parameter count mismatch", "nesprávny počet hodnôt príkazu"},
    {"No query", "chýba príkaz"},
    {"No Fields to update", "nie je čo zapísať"},
    {"Unable to find table %1", "tabuľka %1 sa nenašla"},
};

// Unlike filePatterns, no catalogue lookup is made, so these patterns match only the English
// texts.
QList<Pattern> sqlitePatterns()
{
    QList<Pattern> patterns;
    for (const auto &[english, slovak] : kSqliteTexts)
        patterns.append({wholeText(QString::fromLatin1(english)), QString::fromUtf8(slovak)});
    return patterns;
}

} // namespace

QString fileError(const QString &qtText, QFileDevice::FileError kind)
{
    // The patterns follow the catalogue installed at the time of the call.
    if (std::optional<QString> slovak = match(filePatterns(), qtText.trimmed()))
        return *slovak;
    // Example: an unknown message with kind WriteError gives the write-error reason.
    return reasonByKind(kind);
}

QString fileError(const QFileDevice &file)
{
    // errorString is the text Qt formed for the last failure, and error is its kind.
    return fileError(file.errorString(), file.error());
}

QString databaseError(const QString &sqliteText)
{
    // Built once, on the first call, and reused afterwards.
    static const QList<Pattern> patterns = sqlitePatterns();
    const QString text = sqliteText.trimmed();
    // Empty or blank text gets the generic database reason rather than an empty line.
    if (text.isEmpty())
        return QStringLiteral("neznáma chyba databázy");
    // An unknown message is shown as given, trimmed, rather than hidden behind a generic text.
    return match(patterns, text).value_or(text);
}

QString databaseError(const QSqlError &error)
{
    const QString text = error.databaseText();
    // The database's own text is preferred; Qt's driver text is used only when it is blank, and
    // when both are blank the result is the generic reason.
    return databaseError(text.trimmed().isEmpty() ? error.driverText() : text);
}

} // namespace errortexts
