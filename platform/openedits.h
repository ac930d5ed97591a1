#pragma once

class QWidget;

// Finishes what the user is still typing in window (not in the windows it
// owns), so that a command reads exactly what the user sees: the open cell
// editor of every grid is committed, and a number field holding the focus
// is left, which finishes its edit as leaving it by hand does. Every command
// that reads, writes or discards the invoice calls this first.
void commitOpenEdits(QWidget &window);
