/*
 * Gives the label a user reads for a column of one of the program's tables, with one constant list
 * per table. labelsOf picks the table's list. of searches it for the column name, ignoring case,
 * and returns the first matching label. When no entry matches, the column name itself comes back,
 * so an unlisted column still gets a readable heading.
 */
#include "records/columnlabels.h"

#include <span>

namespace columnlabels {

namespace {

// One entry: a column name, compared as Latin-1, and its label, decoded as UTF-8.
struct Label
{
    const char *column;
    const char *label;
};

// The main window's labels, with the part of the window they stand in where
// the label alone ("Meno:") would not say whose field it is.
constexpr Label kFaktury[] = {
    {"DOKLAD", "Číslo faktúry"},
    {"ZALOHOVA", "Zálohová faktúra"},
    {"DAT_VZNIK", "Dátum vystavenia"},
    {"PLATBA", "Platba"},
    {"DAT_SPLATNOST", "Dátum splatnosti"},
    {"KONSTANTNY_S", "Konštantný symbol"},
    {"VARIABILNY_S", "Variabilný symbol"},
    {"Specificky_s", "Špecifický symbol"},
    {"Meno_odb", "Meno odberateľa"},
    {"Ulica_odb", "Ulica odberateľa"},
    {"Mesto_odb", "Mesto odberateľa"},
    {"PSC_odb", "PSČ odberateľa"},
    {"Telefon_odb", "Telefón odberateľa"},
    {"Fax_odb", "Fax odberateľa"},
    {"Mobil_odb", "Mobil odberateľa"},
    {"Mail_odb", "E-mail odberateľa"},
    {"Web_odb", "Web odberateľa"},
    {"Ico_odb", "IČO odberateľa"},
    {"Dic_odb", "DIČ odberateľa"},
    {"Icdph_odb", "IČ DPH odberateľa"},
    {"Banka_odb", "Banka odberateľa"},
    {"IBAN_ODB", "IBAN odberateľa"},
    {"Ucet_odb", "Číslo účtu odberateľa"},
    {"Kodb_odb", "Kód banky odberateľa"},
    {"DODAC_MENO", "Meno v dodacej adrese"},
    {"DODAC_ULICA", "Ulica v dodacej adrese"},
    {"DODAC_MESTO", "Mesto v dodacej adrese"},
    {"DODAC_PSC", "PSČ v dodacej adrese"},
    {"Meno_dod", "Meno dodávateľa"},
    {"Ulica_dod", "Ulica dodávateľa"},
    {"Mesto_dod", "Mesto dodávateľa"},
    {"PSC_dod", "PSČ dodávateľa"},
    {"Telefon_dod", "Telefón dodávateľa"},
    {"Fax_dod", "Fax dodávateľa"},
    {"Mobil_dod", "Mobil dodávateľa"},
    {"Mail_dod", "E-mail dodávateľa"},
    {"Web_dod", "Web dodávateľa"},
    {"Ico_dod", "IČO dodávateľa"},
    {"Dic_dod", "DIČ dodávateľa"},
    {"Icdph_dod", "IČ DPH dodávateľa"},
    {"Platca_dph", "Neplatca DPH"},
    {"Banka_dod", "Banka dodávateľa"},
    {"IBAN_DOD", "IBAN dodávateľa"},
    {"BIC_DOD", "BIC dodávateľa"},
    {"Ucet_dod", "Číslo účtu dodávateľa"},
    {"Kodb_dod", "Kód banky dodávateľa"},
    {"Poznamka1_dod", "Doplňujúce údaje, 1. riadok"},
    {"Poznamka2_dod", "Doplňujúce údaje, 2. riadok"},
    {"Poznamka", "Poznámka"},
    {"Ina_mena", "Fakturovať v inej mene"},
    {"Mena_2", "Mena faktúry"},
    {"Dualne", "Duálne zobrazenie"},
    {"Kurz", "Kurz meny"},
    {"Dph_1", "Základná sadzba DPH"},
    {"Dph_2", "Prvá znížená sadzba DPH"},
    {"Dph_3", "Druhá znížená sadzba DPH"},
    {"Zdanenie", "Dátum zdaniteľného plnenia"},
    {"Uhrada", "Úhrada"},
    {"DPH", "DPH"},
    {"DATUM_UHRADY", "Dátum úhrady"},
    {"Vystavena", "Stav faktúry"},
};

// The titles of the main window's item grid.
constexpr Label kPolozky[] = {
    {"Kod", "Kód"},      {"Nazov", "Názov položky"}, {"Pocet", "Počet"}, {"MJ", "MJ"},
    {"Cena_MJ", "Cena za MJ"}, {"DPH", "Dph"},       {"Zaloha", "Záloha"}, {"ZLAVA", "Zľava"},
};

// The customer list's grid titles; the note, not in the grid, by the label
// of its side panel.
constexpr Label kZoznam[] = {
    {"Meno", "Meno"},       {"Ulica", "Ulica"},     {"Mesto", "Mesto"},       {"PSC", "PSČ"},
    {"Telefon", "Telefón"}, {"Fax", "FAX"},         {"Mobil", "Mobil"},       {"Email", "E-mail"},
    {"Web", "Web"},         {"ICO", "IČO"},         {"DIC", "DIČ"},           {"ICDPH", "IČDPH"},
    {"Banka", "Banka"},     {"Ucet", "Účet"},       {"Kod", "Kód"},           {"IBAN", "IBAN"},
    {"BIC", "BIC"},         {"Dod_Meno", "Dodacie meno"}, {"Dod_Ulica", "Dodacia ulica"},
    {"Dod_Mesto", "Dodacie mesto"}, {"Dod_PSC", "Dod.PSČ"}, {"Poznamka", "Poznámka"},
};

// The stock window's grid titles.
constexpr Label kSklad[] = {
    {"Cislo", "Kód"}, {"Nazov", "Názov"}, {"MJ", "M.J."}, {"Cena", "Cena"},
    {"DPH", "DPH"},   {"Stav", "Stav"},   {"Zmena", "Dátum"},
};
// The grid titles for Table::Sluzby.
constexpr Label kSluzby[] = {
    {"Cislo", "Kód"}, {"Nazov", "Názov služby"}, {"MJ", "Merná jednotka"},
    {"Cena", "Cena"}, {"DPH", "DPH"},            {"Predaj", "Dátum"},
};

// Every Table value has a case. The empty span after the switch is reached only for a value
// outside the enum, and it makes of return the column unchanged.
std::span<const Label> labelsOf(Table table)
{
    switch (table) {
    case Table::Faktury: return kFaktury;
    case Table::Polozky: return kPolozky;
    case Table::Zoznam: return kZoznam;
    case Table::Sklad: return kSklad;
    case Table::Sluzby: return kSluzby;
    }
    return {};
}

} // namespace

// Linear search in array order. For example, of(Table::Polozky, "cena_mj") matches "Cena_MJ" and
// gives "Cena za MJ", while of(Table::Sklad, "Poznamka") finds no entry and gives "Poznamka".
QString of(Table table, const QString &column)
{
    for (const Label &label : labelsOf(table)) {
        // Every listed column name is plain ASCII, so reading it as Latin-1 compares it exactly.
        if (column.compare(QLatin1String(label.column), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(label.label);
    }
    // Unlisted columns keep their database name as their label.
    return column;
}

} // namespace columnlabels
