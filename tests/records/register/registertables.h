/*
 * Builds the register's three tables in an empty database and puts rows into them with bound
 * values, so tests can read a register file without opening its window. create runs each statement
 * of kCreateStatements in list order, with FAKTURY first, the table that Polozky's ID_Faktury
 * refers to. insert turns a map of column names and values into one parameterised INSERT and
 * returns the key the database gave the new row.
 */
#pragma once

#include "records/database.h"

#include <QStringList>
#include <QVariantMap>

// The register's tables as a new register file holds them, and rows put in
// with bound values, for tests that read a register without its window.
namespace registertables {

// Each string is one whole CREATE TABLE statement. The square brackets keep mixed-case names such
// as Meno_odb exactly as written. Through ON DELETE CASCADE, deleting a FAKTURY row also takes its
// Polozky rows.
inline const QStringList kCreateStatements = {
    QStringLiteral(
        "CREATE TABLE [FAKTURY] ([ID_FAKTURY] INTEGER PRIMARY KEY AUTOINCREMENT,\n[DOKLAD] VARCHAR(12),\n"
        "[ZALOHOVA] SMALLINT DEFAULT 0,\n[DAT_VZNIK] DATE,\n[PLATBA] SMALLINT DEFAULT 0,\n"
        "[DAT_SPLATNOST] DATE,[KONSTANTNY_S] INTEGER,\n[VARIABILNY_S] INTEGER(10),\n[Specificky_s] VARCHAR(12),\n"
        "[Meno_odb] VARCHAR(100),\n[Ulica_odb] VARCHAR(30),\n[Mesto_odb] VARCHAR(20),\n[PSC_odb] VARCHAR(6),\n"
        "[Telefon_odb] VARCHAR(20),\n[Fax_odb] VARCHAR(20),\n[Mobil_odb] VARCHAR(20),\n[Mail_odb] VARCHAR(40),\n"
        "[Web_odb] VARCHAR(40),\n[Ico_odb] VARCHAR(15),\n[Dic_odb] VARCHAR(15),\n[Icdph_odb] VARCHAR(15),\n"
        "[Banka_odb] VARCHAR(30),\n[IBAN_ODB] VARCHAR(34),\n[Ucet_odb] VARCHAR(15),\n[Kodb_odb] VARCHAR(5),\n"
        "[DODAC_MENO] VARCHAR(100),\n[DODAC_ULICA] VARCHAR(30),\n[DODAC_MESTO] VARCHAR(20),\n"
        "[DODAC_PSC] VARCHAR(6),\n[Meno_dod] VARCHAR(100),\n[Ulica_dod] VARCHAR(30),\n[Mesto_dod] VARCHAR(20),\n"
        "[PSC_dod] VARCHAR(6),\n[Telefon_dod] VARCHAR(20),\n[Fax_dod] VARCHAR(20),\n[Mobil_dod] VARCHAR(20),\n"
        "[Mail_dod] VARCHAR(40),\n[Web_dod] VARCHAR(40),\n[Ico_dod] VARCHAR(15),\n[Dic_dod] VARCHAR(15),\n"
        "[Icdph_dod] VARCHAR(15),\n[Platca_dph] SMALLINT DEFAULT 1,\n[Banka_dod] VARCHAR(30),\n"
        "[IBAN_DOD] VARCHAR(34),\n[BIC_DOD] VARCHAR(11),\n[Ucet_dod] VARCHAR(15),\n[Kodb_dod] VARCHAR(5),\n"
        "[Poznamka1_dod] VARCHAR(50),\n[Poznamka2_dod] VARCHAR(50),\n[Poznamka] VARCHAR(110),\n"
        "[Ina_mena] SMALLINT DEFAULT 0,\n[Mena_2] INTEGER(2) DEFAULT 0,\n[Dualne] SMALLINT DEFAULT 0,\n"
        "[Kurz] DECIMAL(5, 3),\n[Dph_1] SMALLINT DEFAULT 0,\n[Dph_2] SMALLINT DEFAULT 0,\n"
        "[Dph_3] SMALLINT DEFAULT 0,\n[Zdanenie] DATE,\n[Uhrada] DECIMAL(10, 2) DEFAULT 0,\n"
        "[DPH] DECIMAL(10, 2) DEFAULT 0,\n[ODPIS_SKLADU] INTEGER,\n[DATUM_UHRADY] DATE,\n"
        "[Vystavena] SMALLINT DEFAULT 0);\n"),
    QStringLiteral(
        "CREATE TABLE [Polozky] ([ID_Polozky] INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "[ID_Faktury] BIGINT CONSTRAINT [FK_POLOZKY] REFERENCES [Faktury]([ID_Faktury]) ON DELETE CASCADE ON "
        "UPDATE CASCADE,\n[Kod] VARCHAR(10),\n[Nazov] VARCHAR(200),\n[Pocet] DECIMAL(10, 2),\n[MJ] VARCHAR(10),\n"
        "[Cena_MJ] DECIMAL(10, 2) DEFAULT 0,\n[DPH] SMALLINT DEFAULT 0,\n[Zaloha] DECIMAL(10, 2) DEFAULT 0,\n"
        "[ZLAVA] INTEGER,\n[Typ] SMALLINT DEFAULT 0);"),
    QStringLiteral(
        "CREATE TABLE [INFO] ([ID_INFO] INTEGER PRIMARY KEY AUTOINCREMENT,\n[POVOD] VARCHAR(30),\n"
        "[VERZIA] DECIMAL(10, 2),\n[ZMENA] DATE,\n[VZNIK] DATE);"),
};

// None of the statements says IF NOT EXISTS, so create expects a database that has none of these
// tables yet.
inline void create(const QSqlDatabase &db)
{
    // The statements run in list order, and each goes through database::exec on the same
    // connection.
    for (const QString &statement : kCreateStatements)
        database::exec(db, statement);
}

// Inserts one row with the given columns (others take their defaults) and
// returns its key.
inline qint64 insert(const QSqlDatabase &db, const QString &table, const QVariantMap &columns)
{
    // Names, placeholders and values are filled in the same pass over the map, so the i-th name,
    // the i-th '?' and the i-th value always belong together.
    QStringList names;
    QStringList marks;
    QVariantList values;
    // QVariantMap iterates in key order. For example, {Vystavena: 1, DOKLAD: "5"} yields
    // [DOKLAD],[Vystavena] with the values "5", 1.
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names << QStringLiteral("[%1]").arg(it.key());
        marks << QStringLiteral("?");
        values << it.value();
    }
    // An empty map gives INSERT INTO [table] DEFAULT VALUES, because an empty column list is not
    // valid SQL. Every column then takes its default.
    const QString sql = names.isEmpty()
        ? QStringLiteral("INSERT INTO [%1] DEFAULT VALUES").arg(table)
        : QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u','));
    // lastInsertId gives the rowid of the new row. In these tables that is the INTEGER PRIMARY KEY
    // AUTOINCREMENT column, returned here as qint64.
    return database::exec(db, sql, values).lastInsertId().toLongLong();
}

} // namespace registertables
