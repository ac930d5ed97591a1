#pragma once

#include "platform/dialogs.h"
#include "ui_TfUdaje.h"

#include <QMainWindow>

#include <functional>
#include <initializer_list>
#include <memory>

class BottomAnchors;
class QPrinter;
class QScrollArea;

// The invoice editor and the program's main window. The invoice being
// edited is the content of these controls plus the program-wide state in
// editor/invoicestate.h; other windows read and write the controls by name.
class TfUdaje final : public QMainWindow, public Ui::TfUdaje
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TfUdaje)

public:
    explicit TfUdaje(QWidget *parent = nullptr);
    ~TfUdaje() override;

    // ---- Start-up and shut-down (TfUdaje.cpp) ------------------------------
    enum class CloseAction { None, Free };

    // Prepares the data folder, the supplier block, the last used number and
    // today's dates; runs at creation and again for every new invoice.
    void fUdajeCreate();
    // The close handler; sets action to None when the window must stay open.
    void fUdajeClose(CloseAction &action);
    // The exit command: asks, then closes the window.
    void MenuItem8Click();
    // After the invoice was saved to a file or stored in the register:
    // lnaposledy and the last-number file take its number, and it has no
    // unsaved changes. A failed write of the file throws IoError after the
    // label took the number (the program's end writes the file again) and
    // leaves the changes unsaved.
    void rememberSavedNumber();

    // ---- Editing (TfUdaje_editing.cpp) -------------------------------------
    void MenuItem20Click();
    void ZmenaDat();
    void cbMenaChange();
    void chbInaMenaChange();
    void chbNeDphChange();
    void chbZobrazDodChange();
    void seDph20Change();
    void seDph10Change();
    void seDph5Change();
    void btVymazClick();
    void btVymazVseClick();
    void sgPolozkyMouseDown(int col, int row, Qt::MouseButton button);
    void sgPolozkyDblClick();
    void btPoradoveClick();
    void Label30Click();
    void btUlozFakDBClick();
    void btUlozOdbClick();

    // Set by the register and the customer list once their database is
    // connected: store the invoice in the register (true when it was stored)
    // and save the customer block into the customer list.
    std::function<bool()> storeInvoiceInRegister;
    std::function<void(QObject *sender)> saveCustomerToList;
    // Set at start-up: writes the issue state of the invoice of this number
    // into the register after its page was printed or exported.
    std::function<void(const QString &number, int state)> recordIssueInRegister;
    // Call those, or refuse with a warning while no database is connected.
    bool storeInRegister();
    void saveCustomer(QObject *sender);

    // ---- Validation (TfUdaje_validation.cpp) -------------------------------
    bool kontrola();
    // Length of the invoice's item list: row 1, then each following row of
    // the item grid while it carries a name.
    int itemListLength() const;

    // ---- Invoice files (TfUdaje_files.cpp) ---------------------------------
    // Save-before-discard: true when the invoice may be dropped.
    bool ZapisFakturu();
    // Writes the invoice into a file chosen in the save dialog without making
    // it the current file; false when the dialog was abandoned.
    bool saveToChosenFile();
    // Writes the invoice into the file bound to gFakFile (current version),
    // then the last used number; clears gZmena.
    void uloz();
    // Reads the invoice file at path into the controls, without making it
    // the current file. False when its first line was refused and a new
    // invoice took its place. Every line is read and every value checked
    // before the first control changes, so a file that cannot be read or
    // converted throws and changes nothing.
    bool citaj(const QString &path);
    // Whether a file with this first line may be read; shows its messages.
    bool KontrolaVerzie(const QString &FirstLine);
    // Open, save and save as.
    void MenuItem2Click();
    void sbUlozFakClick();
    void MenuItem4Click();

    // ---- Page: preview, printing, PDF --------------------------------------
    // Draws the page of the invoice into the preview's Platno, sized to the
    // scaled design space; the factors scale x, y and font sizes.
    void KresliFakturu(float sx, float sy, float sf);
    // The preview command: checks the invoice, draws it at full size and
    // brings the preview window to the front.
    void dtVytvorClick();
    void connectPreview();
    // The printer and its settings that printing starts from; made at first use.
    QPrinter &printer();
    // "Nastavenie strany" and "Nastaviť tlačiareň" (TfUdaje_printer.cpp).
    void mnStranaClick();
    void mnNastavTlacClick();
    // Printing (TfUdaje_print.cpp) and the PDF export (TfUdaje_pdf.cpp):
    // check, store into the register, stock write-off, then the page.
    void btTlacClick();
    void btPdfClick();
    // Stamps a resolution into the page picture; RangeError when it does not
    // fit the picture's 16-bit fields.
    static void NastavDPI(QImage &bitmap, qint32 dpi);
    // The stock write-off check before printing or export (TfUdaje_output.cpp):
    // true when it ran to its end or was declined.
    bool KontrolaOdpisu();
    // Set by the stock window once its database is connected.
    std::function<bool()> stockWriteOffCheck;

    // ---- Settings: supplier, options, manual, about (TfUdaje_settings.cpp) -
    void MenuItem13Click();
    void mnMoznostiClick();
    void mnManualClick();
    void mnAplikaciaClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Fixed look that the form file cannot hold (icons, grid columns).
    void setupDesign();
    void setupItemGrid();
    // The form below the toolbar scrolls where the window is too short to show the
    // supplier panel whole; the window then grows by the scroll bar's width.
    void setupScrolling();
    void fitContent();
    void connectStartup();
    void connectEditing();
    void vatRateEdited(const QSpinBox &rate);
    double presetRate(int currency) const;
    bool m_askingVatRate = false;
    void connectFiles();
    void connectSettings();
    void connectPrinter();
    void connectOutput();
    // Stores a new or changed invoice before it is printed or exported;
    // false (after saying so under title) when the register refused it.
    bool storeBeforeOutput(const QString &title);
    // Runs the write-off check when the invoice is no advance invoice and its
    // write-off state is one of checkedStates; false (after saying so) when
    // the check failed and the command must stop.
    bool writeOffBeforeOutput(std::initializer_list<int> checkedStates, const QString &title, dialogs::Icon icon);
    // The invoice has left the program: issued, unless cancelled or paid;
    // the register learns it when it holds the invoice printed.
    void markIssued(bool inRegister);
    // The file name chosen at the previous export, offered again.
    QString m_pdfFileName;
    // The last used number as this copy last read or wrote its file; another
    // copy on the same data folder may have written a newer one since.
    QString m_lastNumberInFile;
    bool lastNumberFileChangedElsewhere() const;

    BottomAnchors *m_anchors = nullptr;
    QScrollArea *m_scroller = nullptr;
    std::unique_ptr<QPrinter> m_printer;
};

// The main window; created by createStartupWindows().
extern TfUdaje *fUdaje;
