#pragma once
#include <QStringList>
#include <QMap>
#include <functional>

namespace tornaly {

class BoundQueryModel;

// Amount fields of a list: shown as money, with their two decimals ("475,00")
// even when every amount of the first page happens to be whole. Only the list
// that makes a column says it holds money: a float column no list declares
// (as money, a quantity or a number format of its own) shows as a plain
// number, whole on a page of whole numbers (document numbers), with two
// decimals where the first page has fractions. Takes effect at the next open().
void SetTutarAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Adds fields to the amount fields a list declared before (a list model of
// its own kind that shows some of its columns as money says so here).
void TutarAlanlariEkle(BoundQueryModel& model, const QStringList& alanlar);

// Quantity fields of a list: shown with their thousands grouped ("5.000") and
// their fractions only where they have some ("2,5"). Takes effect at the next
// open().
void SetMiktarAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Float fields of a list that hold no money (a rate, a time, a document
// number): shown as a float column no list declares, whole on a page of whole
// numbers and with two decimals where the first page has fractions. Takes
// effect at the next open().
void SetSayiAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Number fields of a list shown in a number format of their own (",0.#",
// ",0.####", ",0"), as FormatMoney writes it; such a field is shown so
// whatever else names it. Takes effect at the next open().
void SetSayiBicimleri(BoundQueryModel& model, const QMap<QString, QString>& bicimler);

// Adds number formats to those a list declared before.
void SayiBicimleriEkle(BoundQueryModel& model, const QMap<QString, QString>& bicimler);

// Date fields of a list that the engine may give as plain text (SQLite gives
// a computed date, such as the latest of a date column, without its type):
// shown as dates ("03.11.2026"), and their values are moments. Takes effect
// at the next open().
void SetTarihAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Day fields of a list: read as SetTarihAlanlari's fields, and shown as their
// day ("19.05.2026") whatever time of day they hold. Takes effect at the next
// open().
void SetGunAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Told of each float column a list opens without declaring it (as money, a
// quantity or a number format of its own); empty in the program. The checks
// of every list the program opens install it.
using BildirilmemisKesirliAlanFn = std::function<void(const BoundQueryModel& liste, const QString& alan)>;
BildirilmemisKesirliAlanFn& BildirilmemisKesirliAlanKancasi();

} // namespace tornaly
