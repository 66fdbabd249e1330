#pragma once
#include <QStringList>

namespace tornaly {

class BoundQueryModel;

// Amount fields of a list: shown with their two decimals ("475,00") even when
// every amount of the first page happens to be whole; other float columns of
// a page of whole numbers (document numbers) stay whole. Takes effect at the
// next open().
void SetTutarAlanlari(BoundQueryModel& model, const QStringList& alanlar);

// Date fields of a list that the engine may give as plain text (SQLite gives
// a computed date, such as the latest of a date column, without its type):
// shown as dates ("03.11.2026"), and their values are moments. Takes effect
// at the next open().
void SetTarihAlanlari(BoundQueryModel& model, const QStringList& alanlar);

} // namespace tornaly
