#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>

namespace tornaly::stock {

// A dBase (.dbf) or Paradox (.db) table read whole into memory, read only:
// the source file is never written.
class KaynakTablo {
public:
    virtual ~KaynakTablo() = default;
    virtual QStringList alanlar() const = 0;
    virtual int satirSayisi() const = 0;
    // One row's values in field order; a null field is an invalid QVariant.
    virtual QVector<QVariant> satir(int i) const = 0;
    int alanSirasi(const QString& ad) const;
};

// Opens a table by its content (a dBase header, else a Paradox one);
// throws IslemReddi naming the file when it is neither.
std::unique_ptr<KaynakTablo> KaynakTabloAc(const QString& yol);

} // namespace tornaly::stock
