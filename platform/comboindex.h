#pragma once

class QComboBox;

// The item index an editable combo box's text stands for: the current item
// while the text is still that item's text, -1 once other text was typed.
// (QComboBox keeps its current index while the user types.)
int typedItemIndex(const QComboBox &combo);
