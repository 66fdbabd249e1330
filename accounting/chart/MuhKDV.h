#pragma once
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"

#include <functional>

class QPushButton;
class QTableWidget;

namespace tornaly::accounting {

// One rate of a VAT code set with its four accounts.
struct MuhKdvOrani {
    double KDV = 0;
    QString MUH_KDV_A, MUH_KDV_S, MUH_KDV_A_IADE, MUH_KDV_S_IADE;
};
QList<QPair<QString, QString>> MuhKdvSetleri(const Db& db);
QList<MuhKdvOrani> MuhKdvOranlari(const Db& db, const QString& set);
// Stores a set with its description; an empty description is refused (IslemReddi).
void MuhKdvSetKaydet(const Db& db, const QString& set, const QString& tanim);
QString MuhKdvAciklamaYokMesaji();
// Stores a new set; an empty description, and a code MUHKDV already holds,
// are refused (IslemReddi), writing nothing.
void MuhKdvYeniSetKaydet(const Db& db, const QString& set, const QString& tanim);
QString MuhKdvSetiZatenVarMesaji(const QString& set);
// Whether MUHKDV holds the set.
bool MuhKdvSetiVar(const Db& db, const QString& set);
// Stores a rate of a stored set; a set MUHKDV does not hold is refused
// (IslemReddi, MuhKdvSetiYokMesaji), writing nothing.
void MuhKdvOranKaydet(const Db& db, const QString& set, const MuhKdvOrani& oran, std::optional<double> eskiKdv);
QString MuhKdvSetiYokMesaji();
// Deletes one rate of a set; a rate no longer there is refused (IslemReddi).
void MuhKdvOranSil(const Db& db, const QString& set, double kdv);
// Deletes a set with its rates in one transaction; a set that stock, labour or
// model cards still name is refused with their count, and a set no longer
// there is refused too (IslemReddi), deleting nothing.
void MuhKdvSetSil(const Db& db, const QString& set);
QString MuhKdvSetiKullaniliyorMesaji(int kartSayisi);

// "KDV Alış-Satış-İade Muhasebe Kodu Tanımlama": the sets and their rates;
// also the set picker. A new set typed but not stored yet (its description
// missing) is asked about on every way out, and is not picked.
class TFormMuhKDV : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    TFormMuhKDV(SessionContext& ctx, int mode, QWidget* parent = nullptr);

    QString secilenKod;
    std::function<QString()> hesapSecici; // the chart picker, replaceable in tests

    QTableWidget* GridSet = nullptr;
    QTableWidget* GridOran = nullptr;
    QPushButton* BtnYeniSet = nullptr;
    QPushButton* BtnYeniOran = nullptr;
    QPushButton* BtnSetSil = nullptr;
    QPushButton* BtnOranSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnSecClick();
    void BtnSetSilClick();
    void BtnOranSilClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool kapanisSorusu() override;

private:
    void setleriOku();
    void oranlariOku();
    void setSakla(int row, int kolon);
    void oranSakla(int row);
    QString mevcutSet() const;
    bool kaydedilmemisSetVar() const;

    SessionContext& m_ctx;
    Db m_db;
    bool m_yukleniyor = false;
};

} // namespace tornaly::accounting
