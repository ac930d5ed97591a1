/*
 * Builds the file-name edit from a line edit and a browse button placed side by side. The text
 * lives only in the line edit. The button's dialog reads the title, folder and filter that are
 * stored at the moment it opens, so setting them later still affects the next browse.
 */
#include "platform/filenameedit.h"

#include "platform/dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

FileNameEdit::FileNameEdit(QWidget *parent)
    : QWidget(parent)
    , m_edit(new QLineEdit(this))
    , m_button(new QToolButton(this))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_button->setObjectName(QStringLiteral("browse"));
    m_button->setText(QStringLiteral("…"));
    // Tab and clicks pass the button by, so focus stays in the line edit, which also serves as the
    // focus proxy of the whole widget.
    m_button->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);

    connect(m_edit, &QLineEdit::textChanged, this, &FileNameEdit::changed);
    connect(m_button, &QToolButton::clicked, this, &FileNameEdit::browse);
}

QString FileNameEdit::fileName() const
{
    return m_edit->text();
}

void FileNameEdit::setFileName(const QString &fileName)
{
    m_edit->setText(fileName);
}

void FileNameEdit::browse()
{
    dialogs::FileRequest request;
    request.title = m_title;
    request.folder = m_folder;
    request.filter = m_filter;
    const QString chosen = dialogs::openFile(request);
    if (chosen.isEmpty())
        return;
    // Emitted before setFileName, so receivers still see the old text; changed then follows only
    // if the chosen name differs from it.
    emit acceptFileName(chosen);
    setFileName(chosen);
}
