#pragma once

#include <QImage>
#include <QString>

namespace page {

// The picture switch in force: the PDF one while a PDF is being made, the
// print one (which also serves the preview) otherwise.
inline bool pictureSwitch(bool printSwitch, bool pdfSwitch, bool forPdf)
{
    return forPdf ? pdfSwitch : printSwitch;
}

// Loads the logo or signature file (its format chosen by the extension): the
// picture to stretch onto the page. A null image when the switch is off or
// the path names no file (a folder, nothing); IoError when the file cannot be
// read as a picture.
QImage loadPagePicture(bool switchOn, const QString &path);

} // namespace page
