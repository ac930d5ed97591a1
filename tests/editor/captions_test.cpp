// Every caption of the program's windows shows whole at the default font.

#include "editor/TfDodavatel.h"
#include "editor/TfInfo.h"
#include "editor/TfManual.h"
#include "editor/TfNastavene.h"
#include "editor/TfUdaje.h"
#include "page/TfNahlad.h"
#include "platform/dateedit.h"
#include "tests/support/windows.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The captions of window that do not fit their widget, as "name: text".
QStringList clippedCaptions(QWidget &window)
{
    window.show();
    QStringList clipped;
    auto check = [&](QWidget *widget, const QString &text, int needed) {
        if (widget->isVisibleTo(&window) && !text.trimmed().isEmpty() && needed > widget->width())
            clipped << QStringLiteral("%1: \"%2\" needs %3, has %4")
                           .arg(widget->objectName(), text).arg(needed).arg(widget->width());
    };
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->wordWrap() && label->pixmap().isNull())
            check(label, label->text(), label->sizeHint().width());
    }
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!button->parentWidget()->inherits("QAbstractSpinBox") && !button->inherits("QToolButton"))
            check(button, button->text(), button->sizeHint().width());
    }
    // A date field shows its whole date beside its calendar button.
    for (DateEdit *date : window.findChildren<DateEdit *>()) {
        auto *line = date->findChild<QLineEdit *>();
        QStyleOptionFrame frame;
        frame.initFrom(line);
        frame.lineWidth = line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, line);
        const int room = line->style()->subElementRect(QStyle::SE_LineEditContents, &frame, line).width() - 4;
        const int needed = line->fontMetrics().horizontalAdvance(date->text());
        if (needed > room)
            clipped << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(date->objectName(), date->text()).arg(needed).arg(room);
    }
    for (QGroupBox *group : window.findChildren<QGroupBox *>()) {
        QFont bold = group->font();
        const int needed = QFontMetrics(bold).horizontalAdvance(group->title()) + 16;
        check(group, group->title(), needed);
    }
    return clipped;
}

class Captions : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        writeSupplierName();
        m_windows.emplace();
    }
    void TearDown() override
    {
        m_windows.reset();
        AppTest::TearDown();
    }
    std::optional<StartupWindows> m_windows;
};

TEST_F(Captions, EveryCaptionShowsWhole)
{
    TfDodavatel supplier(fUdaje);
    TfInfo about(fUdaje);
    for (QWidget *window : std::initializer_list<QWidget *>{fUdaje, fNastavene, fNahlad, fManual, &supplier, &about}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(clippedCaptions(*window), QStringList());
    }
}

TEST_F(Captions, ItemGridTitlesShowWhole)
{
    fUdaje->show();
    QHeaderView *header = fUdaje->sgPolozky->horizontalHeader();
    for (int col = 0; col < header->count(); ++col) {
        const QString title = fUdaje->sgPolozky->cells(col, 0);
        EXPECT_GE(header->sectionSize(col), header->sectionSizeHint(col)) << title.toStdString();
    }
    int total = 0;
    for (int col = 0; col < header->count(); ++col)
        total += header->sectionSize(col);
    EXPECT_LE(total, fUdaje->sgPolozky->viewport()->width()) << "no column hides behind the edge";
}

} // namespace
