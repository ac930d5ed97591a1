#pragma once

#include <QString>

// How a stock item's name goes into the invoice's item lines: a name longer
// than one line is split over two, counted in UTF-8 bytes as the page
// measures it, never inside a letter.
namespace itemname {

struct WrappedName
{
    QString first; // for the item's own line
    QString rest;  // for the next line; empty when the name fits one line
};

// A name of at most 52 bytes (blanks and control characters at both ends
// not counted) stays whole and as stored. A longer one is split at the blank
// nearest to byte 53, looking down to byte 36, and the blank is dropped;
// without such a blank the first line takes at most 50 bytes and ends on a
// letter's boundary.
WrappedName wrap(const QString &name);

} // namespace itemname
