/*
 * Keeps the one ordered table that pairs each FAKTURY column with the main-window control holding
 * it and the kind its value is carried as. header() hands the whole table out, and find() looks
 * one entry up by column name. Because readers index loaded values by an entry's position in this
 * table, the order of the entries is part of the contract.
 */
#include "records/register/registercolumns.h"

#include <array>

namespace registercolumns {

namespace {

using K = Kind;

// The order here is the order in which values are loaded and controls are set. Inserting or moving
// an entry shifts the position under which every loaded value is found. Both NoteLine entries name
// sgPoznamky and differ only in cell, 0 and 1. Vystavena comes last and has no control.
const std::array kHeader = {
    Column{"edFaktura", "DOKLAD", K::Text},
    Column{"chbZalohova", "ZALOHOVA", K::Check},
    Column{"edDatVyst", "DAT_VZNIK", K::Date},
    Column{"cbPlatba", "PLATBA", K::ItemIndex},
    Column{"edDatSplat", "DAT_SPLATNOST", K::Date},
    Column{"edKonst", "KONSTANTNY_S", K::WholeText},
    Column{"edVariab", "VARIABILNY_S", K::WholeText},
    Column{"edSpecif", "Specificky_s", K::Text},
    Column{"edMenoOdb", "Meno_odb", K::Text},
    Column{"edUlicaOdb", "Ulica_odb", K::Text},
    Column{"edMestoOdb", "Mesto_odb", K::Text},
    Column{"edPscOdb", "PSC_odb", K::Text},
    Column{"edTelefonOdb", "Telefon_odb", K::Text},
    Column{"edMobilOdb", "Mobil_odb", K::Text},
    Column{"edFaxOdb", "Fax_odb", K::Text},
    Column{"edMailOdb", "Mail_odb", K::Text},
    Column{"edIcoOdb", "Ico_odb", K::Text},
    Column{"edDicOdb", "Dic_odb", K::Text},
    Column{"edBankaOdb", "Banka_odb", K::Text},
    Column{"edUcetOdb", "Ucet_odb", K::Text},
    Column{"edKodOdb", "Kodb_odb", K::Text},
    Column{"edIcdphOdb", "Icdph_odb", K::Text},
    Column{"edIbanOdb", "IBAN_ODB", K::Text},
    Column{"edOdbDodat", "DODAC_MENO", K::Text},
    Column{"edUlicaOdbDodat", "DODAC_ULICA", K::Text},
    Column{"edMestoOdbDodat", "DODAC_MESTO", K::Text},
    Column{"edPscOdbDodat", "DODAC_PSC", K::Text},
    Column{"edDodavatel", "Meno_dod", K::Text},
    Column{"edUlicaDod", "Ulica_dod", K::Text},
    Column{"edPscDod", "PSC_dod", K::Text},
    Column{"edMestoDod", "Mesto_dod", K::Text},
    Column{"edTelDod", "Telefon_dod", K::Text},
    Column{"edIcoDod", "Ico_dod", K::Text},
    Column{"edMobilDod", "Mobil_dod", K::Text},
    Column{"edDicDod", "Dic_dod", K::Text},
    Column{"edFaxDod", "Fax_dod", K::Text},
    Column{"edMailDod", "Mail_dod", K::Text},
    Column{"edBankaDod", "Banka_dod", K::Text},
    Column{"edUcetDod", "Ucet_dod", K::Text},
    Column{"edKodDod", "Kodb_dod", K::Text},
    Column{"edIbanDod", "IBAN_DOD", K::Text},
    Column{"edSwiftDod", "BIC_DOD", K::Text},
    Column{"edIcdphDod", "Icdph_dod", K::Text},
    Column{"chbNeDph", "Platca_dph", K::Check},
    Column{"edWebDod", "Web_dod", K::Text},
    Column{"sgPoznamky", "Poznamka1_dod", K::NoteLine, 0},
    Column{"sgPoznamky", "Poznamka2_dod", K::NoteLine, 1},
    Column{"edPoznamka", "Poznamka", K::Text},
    Column{"edDatPlnenie", "Zdanenie", K::Date},
    Column{"chbInaMena", "Ina_mena", K::Check},
    Column{"cbMena", "Mena_2", K::ItemIndex},
    Column{"chbDualne", "Dualne", K::Check},
    Column{"edEuro", "Kurz", K::Rate},
    Column{"seDph20", "Dph_1", K::SpinValue},
    Column{"seDph10", "Dph_2", K::SpinValue},
    Column{"seDph5", "Dph_3", K::SpinValue},
    Column{nullptr, "Vystavena", K::IssueState},
};

} // namespace

// A view over the static array, valid for the whole run.
std::span<const Column> header()
{
    return kHeader;
}

// A linear scan that ignores case and returns the first match. For example, "doklad" finds the
// DOKLAD entry, and an unknown name gives nullptr.
const Column *find(const QString &column)
{
    for (const Column &entry : kHeader) {
        if (column.compare(QLatin1String(entry.column), Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace registercolumns
