#pragma once

#include <QString>
#include <span>

// Which main-window control each column of a stored invoice (table FAKTURY)
// holds, and how its value is carried. The store, the load and the page of a
// stored invoice all go through this one table, so a column is named once.
namespace registercolumns {

enum class Kind {
    Text,        // a line edit's text
    Check,       // a check box: 1 checked, 0 not
    Date,        // a date edit: ISO text, NULL when empty
    ItemIndex,   // a choice's item index
    WholeText,   // a whole number typed as text: NULL when empty
    Rate,        // a decimal spin edit's value
    SpinValue,   // a whole-number spin edit's value
    NoteLine,    // a line of the grid sgPoznamky (cell row in `cell`)
    IssueState,  // not a control: the program-wide issue state
};

struct Column
{
    const char *control; // objectName in the main window; nullptr for IssueState
    const char *column;  // column of FAKTURY as the statements spell it
    Kind kind;
    int cell = -1;       // row of sgPoznamky for NoteLine
};

// Every column the store writes and the load reads, in the order in which
// both handle them (the load sets the controls in this order).
std::span<const Column> header();
// The entry of a column (names compared without case); nullptr if none.
const Column *find(const QString &column);

// Columns of Polozky, in the order of the item grid's columns 0..7.
constexpr const char *kItemColumns[] = {"Kod", "Nazov", "Pocet", "MJ", "Cena_MJ", "DPH", "Zaloha", "ZLAVA"};
constexpr int kItemColumnCount = 8;
constexpr int kMaxItemRows = 30;

} // namespace registercolumns
