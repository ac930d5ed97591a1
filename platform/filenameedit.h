#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

// A file-name edit: a line edit with a button beside it that opens a file
// open dialog through the dialog layer. changed() fires at every change of
// the text, typed or set by the program or by the dialog.
class FileNameEdit final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileNameEdit)

public:
    explicit FileNameEdit(QWidget *parent = nullptr);

    QString fileName() const;
    void setFileName(const QString &fileName);

    // What the button's dialog shows: title, starting folder (empty: the
    // platform's default) and filter in the "Text (*.x)|*.x" form.
    void setDialogTitle(const QString &title) { m_title = title; }
    QString dialogTitle() const { return m_title; }
    void setInitialFolder(const QString &folder) { m_folder = folder; }
    QString initialFolder() const { return m_folder; }
    void setFilter(const QString &filter) { m_filter = filter; }
    QString filter() const { return m_filter; }

    QLineEdit *lineEdit() const { return m_edit; }
    QToolButton *button() const { return m_button; }

public slots:
    // Opens the dialog; a chosen file becomes the text.
    void browse();

signals:
    // A file was chosen in the dialog; the text still holds the old name.
    void acceptFileName(const QString &chosen);
    void changed(const QString &fileName);

private:
    QLineEdit *m_edit;
    QToolButton *m_button;
    QString m_title;
    QString m_folder;
    QString m_filter;
};
