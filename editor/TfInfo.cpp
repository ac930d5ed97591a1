/*
 * Builds the about box, whose picture is painted in code rather than loaded. The constructor
 * enlarges the title, sets the picture, centres the box on the primary screen and wires the exit
 * button, which accepts the dialog.
 */
#include "editor/TfInfo.h"

#include "platform/errors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

TfInfo *fInfo = nullptr;

namespace {

// A sheet of paper with text lines and a total: the program's picture.
QPixmap aboutPicture()
{
    QPixmap picture(130, 130);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::lightGray, 2));
    painter.setBrush(Qt::white);
    painter.drawRect(25, 8, 80, 112);
    painter.setPen(QPen(Qt::gray, 3));
    // Draws lines at y 24, 36, 48, 60 and 72; the multiples of 24 reach x 95 and the others stop
    // at 80, so long and short lines alternate.
    for (int y = 24; y <= 72; y += 12)
        painter.drawLine(35, y, y % 24 == 0 ? 95 : 80, y);
    painter.setPen(QPen(QColor(0x1f, 0x5f, 0xa8), 3));
    painter.drawLine(60, 98, 95, 98);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(33, 84, 26, 28), Qt::AlignCenter, QStringLiteral("€"));
    return picture;
}

} // namespace

TfInfo::TfInfo(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setupUi(this);
    QFont title = Label1->font();
    title.setPixelSize(32);
    title.setBold(true);
    Label1->setFont(title);
    Image3->setPixmap(aboutPicture());
    // With no primary screen, the box keeps its default place.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    connectControls();
}

void TfInfo::connectControls()
{
    guardedConnect(btExit, &QPushButton::clicked, this, &TfInfo::btExitClick);
}

void TfInfo::btExitClick()
{
    accept();
}
