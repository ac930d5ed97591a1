#include "platform/lineedits.h"

#include <QLineEdit>

namespace lineedits {

void holdWholeTexts(QLineEdit &edit)
{
    edit.setMaxLength(kCapacity);
}

void holdWholeTexts(QWidget &widget)
{
    for (QLineEdit *edit : widget.findChildren<QLineEdit *>()) {
        if (edit->maxLength() == kQtDefaultLimit)
            holdWholeTexts(*edit);
    }
}

} // namespace lineedits
