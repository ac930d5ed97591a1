#pragma once

#include <QDoubleSpinBox>

// A spin edit for decimal numbers that takes a typed point as the decimal
// separator of its locale. The keypad's decimal key types a point; refusing
// it without a sign would turn "1.5" into 15.
class DecimalSpinBox final : public QDoubleSpinBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DecimalSpinBox)

public:
    explicit DecimalSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

private:
    QString withDecimalSeparator(QString text) const;
};
