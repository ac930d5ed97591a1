#pragma once

#include <QImageReader>
#include <QString>

// Why a picture file could not be read, in the program's own words; the
// picture library's texts are English.
QString pictureErrorText(QImageReader::ImageReaderError error);
