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
    QStringList alanlar() const { return m_alanlar; }
    int satirSayisi() const { return int(m_satirlar.size()); }
    // One row's values in field order; a null field is an invalid QVariant.
    QVector<QVariant> satir(int i) const { return m_satirlar.at(i); }
    int alanSirasi(const QString& ad) const;

protected:
    QStringList m_alanlar; // upper case
    QVector<QVector<QVariant>> m_satirlar;
};

// Opens a table by its content (a dBase header, else a Paradox one);
// throws IslemReddi naming the file when it is neither.
std::unique_ptr<KaynakTablo> KaynakTabloAc(const QString& yol);

} // namespace tornaly::stock
