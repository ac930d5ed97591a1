#include "platform/datanavigator.h"

#include "platform/dialogs.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSqlTableModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

namespace {

struct ButtonLook
{
    QStyle::StandardPixmap icon;
    const char *text; // where no standard icon says it
};

const ButtonLook kLooks[DataNavigator::ActionCount] = {
    {QStyle::SP_MediaSkipBackward, nullptr}, {QStyle::SP_MediaSeekBackward, nullptr},
    {QStyle::SP_MediaSeekForward, nullptr},  {QStyle::SP_MediaSkipForward, nullptr},
    {QStyle::SP_CustomBase, "+"},            {QStyle::SP_CustomBase, "−"},
    {QStyle::SP_CustomBase, "▲"},            {QStyle::SP_CustomBase, "✓"},
    {QStyle::SP_CustomBase, "✗"},            {QStyle::SP_BrowserReload, nullptr},
};

} // namespace

DataNavigator::DataNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int action = 0; action < ActionCount; ++action) {
        auto *button = new QToolButton(this);
        if (kLooks[action].text)
            button->setText(QString::fromUtf8(kLooks[action].text));
        else
            button->setIcon(style()->standardIcon(kLooks[action].icon));
        button->setAutoRaise(true);
        // Taking the focus closes an open cell editor, which keeps its text.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        m_buttons[action] = button;
        connect(button, &QToolButton::clicked, this, [this, action] { run(Action(action)); });
    }
}

void DataNavigator::setView(QAbstractItemView *view, QSqlTableModel *model)
{
    m_view = view;
    m_model = model;
}

void DataNavigator::setHints(const QStringList &hints)
{
    for (int action = 0; action < ActionCount && action < hints.size(); ++action)
        m_buttons[action]->setToolTip(hints[action]);
}

int DataNavigator::currentRow() const
{
    return m_view ? m_view->currentIndex().row() : -1;
}

void DataNavigator::moveTo(int row)
{
    if (!m_view || !m_model || m_model->rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    const int column = std::max(0, m_view->currentIndex().column());
    QModelIndex index = m_model->index(row, column);
    if (auto *table = qobject_cast<QTableView *>(m_view); table && table->isColumnHidden(column)) {
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (!table->isColumnHidden(c)) {
                index = m_model->index(row, c);
                break;
            }
    }
    m_view->setCurrentIndex(index);
}

void DataNavigator::run(Action action)
{
    if (!m_view || !m_model)
        return;
    switch (action) {
    case First:
        moveTo(0);
        break;
    case Prior:
        moveTo(currentRow() - 1);
        break;
    case Next:
        moveTo(currentRow() + 1);
        break;
    case Last:
        while (m_model->canFetchMore())
            m_model->fetchMore();
        moveTo(m_model->rowCount() - 1);
        break;
    case Insert: {
        const int row = std::max(0, currentRow());
        if (m_model->insertRow(row)) {
            moveTo(row);
            m_view->edit(m_view->currentIndex());
        }
        break;
    }
    case Delete: {
        const int row = currentRow();
        if (row < 0 || !dialogs::confirm(m_deleteTitle, QStringLiteral("Vymazať záznam?")))
            break;
        if (m_model->removeRow(row) && m_model->submitAll())
            emit written();
        m_model->select();
        break;
    }
    case Edit:
        m_view->edit(m_view->currentIndex());
        break;
    case Post:
        if (m_model->isDirty() && m_model->submitAll())
            emit written();
        break;
    case Cancel:
        m_model->revertAll();
        break;
    case Refresh:
        m_model->select();
        break;
    case ActionCount:
        break;
    }
}
