/*
 * Maps each reader error to a Slovak reason. UnknownError and any value the switch does not name
 * fall through to the general unknown-error text.
 */
#include "platform/pictureerror.h"

QString pictureErrorText(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("súbor sa nenašiel");
    case QImageReader::DeviceError:
        return QStringLiteral("súbor sa nedá čítať");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("nepodporovaný formát obrázka");
    case QImageReader::InvalidDataError:
        return QStringLiteral("súbor je poškodený alebo to nie je obrázok");
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("neznáma chyba");
}
