/*
 * Shows the fixed user guide in a window of its own. The constructor fills the read-only text area
 * once from manualText, showManual brings that single window forward, and the exit button closes
 * it. The first show event fits the window onto the screen at its current size. Every show event
 * puts the keyboard focus in the text, so the keys scroll it at once.
 */
#include "editor/TfManual.h"

#include "platform/errors.h"
#include "platform/screenfit.h"
#include "platform/standardicons.h"

#include <QStyle>

TfManual *fManual = nullptr;

// Qt::Window makes this a separate top-level window even when it has a parent.
TfManual::TfManual(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setupUi(this);
    // If no font is called "Sans Serif", the style hint lets font matching fall back to any
    // sans-serif face. The pixel size fixes the text height in pixels.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    mManual->setFont(font);
    mManual->setPlainText(manualText());
    btExit->setIcon(standardicons::icon(QStyle::SP_DialogCloseButton));
    // Focus given to the window passes to the text area.
    setFocusProxy(mManual);
    connectControls();
}

void TfManual::connectControls()
{
    guardedConnect(btExit, &QPushButton::clicked, this, &TfManual::btExitClick);
}

void TfManual::showManual()
{
    // A plain show() would leave a minimised window minimised, so showNormal restores it first.
    if (isMinimized())
        showNormal();
    else
        show();
    // raise and activateWindow together bring an already visible window in front of the others and
    // give it the input focus.
    raise();
    activateWindow();
}

void TfManual::btExitClick()
{
    close();
}

void TfManual::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag limits fitting to the first showing. Later showings keep the place and size the
    // window had when it was closed.
    if (!m_placed) {
        m_placed = true;
        fitOnScreen(*this, size());
    }
    // Runs on each showing, not only the first, so the text has the focus every time the guide
    // appears.
    mManual->setFocus();
}

QString TfManual::manualText()
{
    // The u"" pieces join into one UTF-16 literal, so the Slovak letters reach the QString
    // unchanged. QStringLiteral builds it at compile time.
    return QStringLiteral(
        u"MANUÁL (návod k obsluhe)\n"
        u"------------------------------------------------------------------------------------------\n"
        u"Program slúži na vystavovanie faktúr, vedenie zoznamu odberateľov a skladu tovarov "
        u"a služieb; tento návod Vás prevedie jeho základnými časťami.\n"
        u"\n"
        u"1.)  OSOBNÉ ÚDAJE\n"
        u"\n"
        u"Najprv si zadajte a uložte svoje údaje dodávateľa v menu \"Dodávateľ -> Osobné údaje\". "
        u"Uložené údaje program vloží do časti \"Dodávateľ\" pri každom spustení a pri každej novej "
        u"faktúre, takže ich nemusíte písať znova. Údaje môžete kedykoľvek zmeniť a znova uložiť. "
        u"Spolu s nimi si môžete uložiť aj cestu k obrázku loga firmy a k obrázku podpisu. "
        u"Či sa obrázky vložia do tlačených dokumentov a do PDF, si zvolíte v menu "
        u"\"Nástroje -> Možnosti\".\n"
        u"\n"
        u"2.)  DATABÁZY ODBERATEĽOV A POLOŽIEK\n"
        u"\n"
        u"Program pracuje s tromi databázami: so zoznamom faktúr, so zoznamom odberateľov a so "
        u"skladom tovarov a služieb. Po prvom spustení Vás program upozorní, že databázy chýbajú. "
        u"V menu \"Zoznamy-databázy\" si vytvoríte nové databázy alebo pripojíte už existujúce. "
        u"Tlačidlá na hlavnom paneli databázy zobrazia. Záznamy pridávate, odstraňujete, upravujete "
        u"a vkladáte do faktúry tlačidlami v okne každej databázy. Odberateľa zadaného v hlavnom "
        u"okne uložíte do zoznamu odberateľov tlačidlom \"Uložiť odberateľa\", faktúru do zoznamu "
        u"faktúr rovnakým spôsobom príkazom zoznamu faktúr.\n"
        u"\n"
        u"Sklad: pri tovaroch sa vedie stav zásoby a dátum jeho poslednej zmeny. Každá zmena "
        u"položky sa zapíše s dátumom, množstvom, druhom pohybu a súvisiacim dokladom. Stav skladu "
        u"sa zmení automaticky pri vystavení faktúry, teda pri jej tlači alebo exporte do PDF. "
        u"Pri službách sa zapisujú dodávky s dátumom, množstvom a číslom faktúry. Sklad umožňuje "
        u"hromadnú zmenu sadzby DPH a triedenie podľa viacerých kritérií.\n"
        u"\n"
        u"3.)  POLOŽKY FAKTÚRY\n"
        u"\n"
        u"Bunku tabuľky začnete upravovať klávesom F2 alebo dvojitým kliknutím. Faktúra môže mať "
        u"najviac 30 riadkov položiek. Položky napíšete ručne alebo ich vložíte zo zoznamu položiek "
        u"(množstvo 0 do faktúry nevloží nič). Riadky vypĺňajte od prvého riadku nadol. Fakturovaná "
        u"položka musí mať názov, kód, počet a cenu za MJ; riadok bez kódu sa nefakturuje. Dlhý "
        u"názov môžete pokračovať v nasledujúcich riadkoch, ktoré potom obsahujú iba názov. "
        u"Do číselných stĺpcov píšte čísla bez medzier, desatinné miesta oddeľte čiarkou. Sadzbu "
        u"DPH zadávate v percentách; program ju skontroluje a sumy zhrnie podľa sadzieb.\n"
        u"\n"
        u"4.)  ZOBRAZENIE A TLAČ\n"
        u"\n"
        u"Pred zobrazením skontrolujte menu faktúry v skupine \"Mena faktúry\" a ak chcete, zvoľte "
        u"duálne zobrazenie súm. Náhľad ukáže faktúru tak, ako bude vytlačená, a obnoví sa pri "
        u"každom ďalšom zobrazení. Tlač otvorí dialóg tlačiarne. Faktúra sa tlačí čiernobielo na "
        u"formát A4 na výšku.\n"
        u"\n"
        u"5.)  ULOŽENIE FAKTURY\n"
        u"\n"
        u"Faktúru môžete stále uložiť do súboru (*.fak); táto možnosť zostala z predchádzajúcich "
        u"verzií najmä na prenos údajov. Bežne sa faktúry ukladajú do zoznamu faktúr, kde ich "
        u"môžete triediť podľa zvoleného kritéria a kde vidíte prehľad faktúry a odberateľa, sumu "
        u"na úhradu a DPH v eurách; zobrazíte tam aj celkový príjem. Pri uložení faktúry si "
        u"program zapamätá naposledy použité číslo faktúry a ukáže ho v hlavnom okne. Všetky "
        u"faktúry sú v jednom súbore databázy, ktorý sa ľahko zálohuje; pre nové zdaňovacie alebo "
        u"účtovné obdobie si môžete založiť novú databázu.\n"
        u"\n"
        u"6.)  INFO\n"
        u"\n"
        u"S otázkami k programu sa obráťte na toho, od koho ste program získali; tam nájdete aj "
        u"novšie verzie. Prajeme Vám veľa úspechov vo Vašom podnikaní.\n");
}
