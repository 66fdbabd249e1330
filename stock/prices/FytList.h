#pragma once
#include "controls/KartDiyalogu.h"
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"
#include "db/Database.h"
#include "sql/SqlHelpers.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>

class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace tornaly::stock {

// ---------------------------------------------------------------------------
// Price-list parameters (FYTSTOK)

struct FytStokKaydi {
    QDate FYT_TARIH;
    double ALISFOB_KAR = 0;
    double ORT_USDTL = 0;
    double PARITEUSD_DVZ = 0;
    double PARITEUSD_TL = 0;
    QString KUR_DVZ;
    QString BAZKUR = QStringLiteral("U");
};
FytStokKaydi FytStokOku(const Db& db, const QDate& tarih);
// Saves a record; `yeni` inserts. Refuses an empty date ("Tarih Vermeden
// Kayıt Saklanamaz.") and a date another record has ("Aynı Tarihli Kayıt Var.").
void FytStokSakla(const Db& db, const FytStokKaydi& k, bool yeni, const QDate& eskiTarih = {});
// The list date nearest to `gun` (the first on or after it, else the last).
QDate EnYakinListeTarihi(const Db& db, const QDate& gun);

// "STOK FİYAT PARAMETRE KAYITLARI"; in mode 1 "&Seç" picks a list date.
class TFormStkFytBr : public QDialog {
    Q_OBJECT
public:
    TFormStkFytBr(const SessionContext& ctx, int mode, QWidget* parent = nullptr);

    QTableView* Grid = nullptr;
    BoundQueryModel* Liste = nullptr;
    QLineEdit* EditAranan = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QPushButton* BtnYenile = nullptr;
    QDate secilen;

    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnSilClick();
    void BtnSecClick();
    // The navigator's refresh: the list read again, on the date it stood on.
    void BtnYenileClick();
    void konumla(const QDate& gun);
    QDate gecerli() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ac();
    // A date the card saved: the list focused, read again and positioned on it.
    void kartDondu(const QDate& d);
    const SessionContext& m_ctx;
    int m_mod;
};

// "Stok Liste Tarih ve Değerleri": one parameter record.
class TFormFytStokSakla : public KartDiyalogu {
    Q_OBJECT
public:
    TFormFytStokSakla(const SessionContext& ctx, bool yeni, const QDate& tarih, QWidget* parent = nullptr);

    QDateEdit* EditTarih = nullptr;
    QComboBox* CmbKur = nullptr;
    QDoubleSpinBox* EditPariteDvz = nullptr;
    QDoubleSpinBox* EditPariteTl = nullptr;
    QDoubleSpinBox* EditKar = nullptr;
    QDoubleSpinBox* EditOrtUsd = nullptr;
    QRadioButton* RbUsd = nullptr;
    QRadioButton* RbDoviz = nullptr;
    QRadioButton* RbTl = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;
    QDate saklanan;

    void BtnSaklaClick();

private:
    const SessionContext& m_ctx;
    bool m_yeni;
    QDate m_eski;
};

QDate FytStokSec(const SessionContext& ctx, int mode, QWidget* parent = nullptr);
QDate FytStokKarti(const SessionContext& ctx, bool yeni, const QDate& tarih, QWidget* parent = nullptr);

// ---------------------------------------------------------------------------
// The stock price grid

// The grid's statement, its first row at or after `aranan` (empty: from the
// start) and within the range filter when one is given.
struct FytListeSuzgeci {
    QString aranan;
    QString alt, ust; // "Filtrele": both bounds apply; a code starting with the upper bound is in
};
SqlText FytListeSorgusu(const FytListeSuzgeci& s);
// The code "Aranan Stok Kodu" goes to: the first code at or after `s.aranan`
// within the range filter, else the last one; empty when the list is empty.
QString FytListeEnYakinKod(const Db& db, const FytListeSuzgeci& s);

// The columns a row's edit may write; the others are read only.
QStringList FytListeYazilanKolonlar();
// Writes one row's edited columns (only those of FytListeYazilanKolonlar).
void FytListeSatiriYaz(const Db& db, double stokNo, const QVariantMap& degerler);

// The paged stock list with the edits of the current row kept until the
// row is left; rows are neither added nor removed.
// The list itself, with the cells a user may edit and the edits of the row
// being typed shown before they are written. It is the query model (no proxy
// over one): a grid reopened on every typed code pays for no second model.
class FytListModeli : public BoundQueryModel {
    Q_OBJECT
public:
    FytListModeli(const Db& db, bool dovizHakki, QObject* parent = nullptr);
    BoundQueryModel* kaynak() { return this; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool insertRows(int, int, const QModelIndex& = {}) override { return false; }
    bool removeRows(int, int, const QModelIndex& = {}) override { return false; }
    // A header's order: the pending edits are written before the list is read again.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Writes the pending edits of the row that was left; throws DbError.
    void satiriYaz();
    bool bekleyenVar() const { return !m_bekleyen.isEmpty(); }

private:
    bool duzenlenir(const QString& kolon) const;
    bool liraKolonu(int column) const;
    Db m_db;
    mutable quint64 m_kolonSurumu = ~quint64(0);
    mutable QList<int> m_liraKolonlari;
    bool m_dovizHakki;
    double m_bekleyenStok = -1;
    QVariantMap m_bekleyen;
    QHash<double, QVariantMap> m_yazilan; // written since the list was read, by STOK_NO
};

// "Stok Fiyatlandırma".
class TFormFytList : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    TFormFytList(const SessionContext& ctx, QWidget* parent = nullptr);

    QTableView* Grid = nullptr;
    FytListModeli* Model = nullptr;
    QLineEdit* EditAranan = nullptr;
    QLineEdit* EditAlt = nullptr;
    QLineEdit* EditUst = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnOtomatik = nullptr;
    QPushButton* BtnKapat = nullptr;

    void konumla();
    void BtnFiltreleClick();
    void BtnFiltreKaldirClick();

protected:
    // Esc, "Kapat" and the close box alike write the row of typed prices.
    bool kapanisSorusu() override;

private:
    void ac();
    const SessionContext& m_ctx;
    FytListeSuzgeci m_suzgec;
};

} // namespace tornaly::stock
