#include "platform/decimalspinbox.h"

DecimalSpinBox::DecimalSpinBox(QWidget *parent) : QDoubleSpinBox(parent)
{
}

QString DecimalSpinBox::withDecimalSeparator(QString text) const
{
    const QString separator = locale().decimalPoint();
    if (separator != QLatin1String("."))
        text.replace(u'.', separator);
    return text;
}

QValidator::State DecimalSpinBox::validate(QString &input, int &pos) const
{
    // The edit takes the changed text over, so the point shows as a comma.
    input = withDecimalSeparator(input);
    return QDoubleSpinBox::validate(input, pos);
}

double DecimalSpinBox::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(withDecimalSeparator(text));
}
