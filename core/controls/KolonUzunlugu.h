#pragma once
#include <QString>

#include <initializer_list>

class QLineEdit;

namespace tornaly {

class Db;

// A typed field and the column of `tablo` it is stored in.
struct KolonAlani {
    QLineEdit* alan;
    const char* kolon;
};

// Each field takes no more than its column holds: typed on, the rest is not
// taken, rather than refused at the save with the column's name. The length
// is the one the database declares; a column without one leaves its field as
// it is.
void KolonaSigdir(const Db& db, const QString& tablo, std::initializer_list<KolonAlani> alanlar);

} // namespace tornaly
