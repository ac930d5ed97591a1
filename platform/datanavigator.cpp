#include "platform/datanavigator.h"

#include "platform/dialogs.h"
#include "platform/errortexts.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSqlError>
#include <QSqlTableModel>
#include <QStyle>
#include <QTableView>
#include <QToolButton>

DataNavigator::DataNavigator(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QStyle::StandardPixmap icons[ButtonCount] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward,  QStyle::SP_FileDialogNewFolder, QStyle::SP_TrashIcon,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogApplyButton, QStyle::SP_DialogCancelButton,
        QStyle::SP_BrowserReload,
    };
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setIcon(style()->standardIcon(icons[i]));
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        m_buttons << button;
        connect(button, &QToolButton::clicked, this, [this, i] { press(Button(i)); });
    }
}

void DataNavigator::setView(QTableView *view, QSqlTableModel *model)
{
    m_view = view;
    m_model = model;
}

void DataNavigator::setHints(const QStringList &hints)
{
    for (int i = 0; i < m_buttons.size() && i < hints.size(); ++i)
        m_buttons[i]->setToolTip(hints[i]);
}

int DataNavigator::currentRow() const
{
    return m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
}

void DataNavigator::moveTo(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
    m_view->setCurrentIndex(m_model->index(row, column));
    m_view->scrollTo(m_view->currentIndex());
}

void DataNavigator::press(Button which)
{
    if (!m_view || !m_model)
        return;
    switch (which) {
    case First: moveTo(0); break;
    case Prior: moveTo(currentRow() - 1); break;
    case Next: moveTo(currentRow() + 1); break;
    case Last:
        while (m_model->canFetchMore())
            m_model->fetchMore();
        moveTo(m_model->rowCount() - 1);
        break;
    case Insert: {
        const int row = qMax(0, currentRow());
        if (m_model->insertRow(row)) {
            moveTo(row);
            m_view->edit(m_view->currentIndex());
        }
        break;
    }
    case Delete: remove(); break;
    case Edit: m_view->edit(m_view->currentIndex()); break;
    case Post: post(); break;
    case Cancel: m_model->revertAll(); break;
    case Refresh:
        post();
        m_model->select();
        break;
    case ButtonCount: break;
    }
}

void DataNavigator::post()
{
    // An open cell editor holds the last typed value.
    QWidget *editor = QApplication::focusWidget();
    if (editor && m_view->viewport()->isAncestorOf(editor)) {
        QAbstractItemDelegate *delegate = m_view->itemDelegateForIndex(m_view->currentIndex());
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor);
    }
    if (!m_model->submit() && m_model->lastError().isValid())
        dialogs::message(QString(), errortexts::databaseError(m_model->lastError()), dialogs::Icon::Error, int(dialogs::Button::Ok));
}

void DataNavigator::remove()
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (!dialogs::confirm(QString(), QStringLiteral("Odstrániť záznam?")))
        return;
    if (!m_model->removeRow(row) && m_model->lastError().isValid()) {
        dialogs::message(QString(), errortexts::databaseError(m_model->lastError()), dialogs::Icon::Error, int(dialogs::Button::Ok));
        return;
    }
    m_model->select();
    moveTo(qMin(row, m_model->rowCount() - 1));
}
