#pragma once

#include <limits>

class QLineEdit;
class QWidget;

// Qt's line edit cuts a text longer than its limit (32767 characters by
// default) without a word, and a save then writes the cut value back. The
// program's edits hold every text they are given; a field with a typing
// limit of its own holds typing to it in another way.
namespace lineedits {

inline constexpr int kQtDefaultLimit = 32767;
inline constexpr int kCapacity = std::numeric_limits<int>::max();

// Lifts Qt's default limit of one edit.
void holdWholeTexts(QLineEdit &edit);
// Lifts it for every line edit inside widget that still has it (edits inside
// spin boxes, combo boxes and date fields included).
void holdWholeTexts(QWidget &widget);

// Qt's line edit shows the end of a text the program writes into it (the
// cursor goes behind the text), so a long name read from a file shows its
// tail. Every line edit inside widget (not those of spin boxes and combo
// boxes) shows such a text from its beginning; typing is left alone.
void showBeginnings(QWidget &widget);

} // namespace lineedits
