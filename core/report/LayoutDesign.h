#pragma once
#include "guard/IslemReddi.h"
#include "report/PrePrinted.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tornaly::report {

// What the layout designers edit, the exchange files carry and the prints
// read, per layout table: one column list for all three.
struct LayoutTable {
    QString table;
    QString nameColumn;      // FATFORM_ADI / IEFORM_ADI; empty: rows by role (SATIR)
    QString fileName;        // the exchange file's name; empty: no exchange file
    QStringList fileColumns; // the exchange file's names in file order (ID is never written)
    QStringList columns;     // every column a save writes, the file's included

    bool rowRoles() const { return nameColumn.isEmpty(); }
    bool isText(const QString& column) const;
    bool has(const QString& column) const;
};

const LayoutTable& InvoiceLayoutTable();     // KOORFAT
const LayoutTable& WorkOrderLayoutTable();   // KOORIE
const LayoutTable& ClosingLayoutTable();     // KOORIEKAPA
const LayoutTable& DeclarationLayoutTable(); // KOORBYN2

// The row a designer has open. For named designs `id` is the row's ID (0:
// the table is empty) and `chosen` says whether the user picked it by name;
// for tables by role the row is SATIR 1.
struct OpenLayout {
    LayoutRow row;
    int id = 0;
    bool chosen = false;
    int version = 0; // SURUM as read
};

// The design `designId` when it exists, else the first row (lowest ID, or SATIR 1).
OpenLayout OpenLayoutRow(const Db& db, const LayoutTable& t, int designId = 0);
// What "İlk Tanım" loads: a chosen design's own stored values, else the
// second row (the initial values); the open row itself when there is none.
LayoutRow InitialLayoutValues(const Db& db, const LayoutTable& t, const OpenLayout& open);

// Another workstation saved the row after it was read; nothing was written.
class LayoutChanged : public IslemReddi {
public:
    LayoutChanged();
};

// Writes every column of `t` from `values` into the open row in one
// statement and one transaction, with the version read; an empty table gets
// its first row. With `overwrite` the version check is left out (the user
// chose to keep their values). On success the open row takes the values and
// the new version. Throws LayoutChanged when the row changed meanwhile, and
// IslemReddi when it was deleted.
void SaveLayoutRow(const Db& db, const LayoutTable& t, OpenLayout& open, const LayoutRow& values,
                   bool overwrite = false);

// The Turkish Windows code page the exchange files are written in.
QString FromCp1254(const QByteArray& bytes, bool* ok = nullptr);
QByteArray ToCp1254(const QString& text, bool* ok = nullptr);

// The exchange file of a row: NAME=value lines in the file's order, CR LF,
// CP1254, no byte-order mark; NULL as an empty value.
QByteArray LayoutFileText(const LayoutTable& t, const LayoutRow& row);
// Applies the exchange file `fileName` to a copy of `current`. The whole file
// is checked before anything is applied: an empty file, an unreadable code
// page, a last line without its line end, a value that is not a whole number
// for a number column or a column of the design the file does not name
// throws IslemReddi naming the file, and nothing changes. Lines named ID,
// with an empty value or a name the file does not carry are skipped; names
// match without regard to case.
LayoutRow ApplyLayoutFile(const LayoutTable& t, const LayoutRow& current, const QByteArray& bytes,
                          const QString& fileName);
// Reading and writing the file itself; failures throw IslemReddi.
QByteArray ReadLayoutFile(const QString& path);
void WriteLayoutFile(const QString& path, const QByteArray& bytes);

// The designers' preview scales (pixels from millimetres at `ppi` pixels per
// inch): horizontal mm * ppi / 70, vertical mm * ppi * ppi / 5040, whole
// numbers, truncating.
struct PreviewScale {
    int ppi = 96;
    int x(int mm) const { return mm * ppi / 70; }
    int y(int mm) const { return mm * ppi * ppi / 5040; }
};

} // namespace tornaly::report
