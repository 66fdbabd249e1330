#pragma once
#include <QStringList>
#include <QMap>

namespace tornaly {

class BoundQueryModel;

// Amount fields of a list: shown with their two decimals ("475,00") even when
// every amount of the first page happens to be whole; other float columns of
// a page of whole numbers (document numbers) stay whole. Takes effect at the
// next open().
void SetTutarAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Whether a field's name says it holds an amount: a total, price, cost,
// debit, credit, balance, discount, profit or a currency amount ("NETTUT",
// "SAT_FYT_TL", "BORC_USD", "ARA_TOPLAM", "TOP_FARK_FYT_DVZ").
bool TutarAdi(const QString& alan);
// Shows every float column whose name says it holds an amount as money, on
// top of the fields SetTutarAlanlari names: the report lists turn it on, so
// that a new list cannot forget an amount. Takes effect at the next open().
void SetTutarAdlariParaBicimli(BoundQueryModel& model, bool on = true);

// Quantity fields of a list: shown with their thousands grouped ("5.000") and
// their fractions only where they have some ("2,5"). Takes effect at the next
// open().
void SetMiktarAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Number fields of a list shown in a number format of their own (",0.#",
// ",0.####", ",0"), as FormatMoney writes it; such a field is shown so
// whatever else names it. Takes effect at the next open().
void SetSayiBicimleri(BoundQueryModel& model, const QMap<QString, QString>& bicimler);

// Date fields of a list that the engine may give as plain text (SQLite gives
// a computed date, such as the latest of a date column, without its type):
// shown as dates ("03.11.2026"), and their values are moments. Takes effect
// at the next open().
void SetTarihAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Day fields of a list: read as SetTarihAlanlari's fields, and shown as their
// day ("19.05.2026") whatever time of day they hold. Takes effect at the next
// open().
void SetGunAlanlari(BoundQueryModel& model, const QStringList& alanlar);

} // namespace tornaly
