#pragma once

class QImage;

// Draws the page of the invoice held in the main window onto image, which the
// caller has sized to the scaled page and filled white. sx, sy and sf scale x,
// y and font sizes.
void drawEditorPage(QImage &image, float sx, float sy, float sf);

class QPaintDevice;

// Prints the printed page of the invoice held in the main window on device,
// drawn in full before the job starts. Throws on an error in the invoice's
// data (nothing is printed then) and IoError when the device refuses.
void printEditorPage(QPaintDevice &device);
