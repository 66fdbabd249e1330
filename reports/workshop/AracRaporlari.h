#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <QHash>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QStandardItemModel;

namespace tornaly::reports {

// ---------------------------------------------------------------------------
// Vehicle stock on a day.
struct AracStokKriter {
    QString marka, model, renk;
    QDate tarih;               // invalid: the stock as it stands (vehicles not sold)
    bool satilanDahil = false; // "Belirtilen Tarihte Satılanlar Dahil"
};
bool AracStokKriterOku(const TSorgu& s, AracStokKriter* k, QString* hata);
QString AracStokSql(const AracStokKriter& k, QVariantMap* binds);
QString AracStokSiralama();
// Count of vehicles and the sums of the purchase amount and the sale price,
// summed by the server over the same conditions.
struct AracStokToplam {
    qint64 adet = 0;
    double gerTut = 0;
    double satisFiyat = 0;
};
AracStokToplam AracStokToplami(const Db& db, const AracStokKriter& k);
// Each listed vehicle's accessories as ", A1, B2" (at most 100 characters),
// read in one statement.
QHash<QString, QString> AracAksesuarlari(const Db& db, const AracStokKriter& k);
// "ARAÇ STOK RAPORU" or, with `maliyet`, "ARAÇ STOK MALİYET RAPORU".
report::Report AracStokRaporu(const Db& db, const AracStokKriter& k, bool maliyet, const ReportMenuEnv& env);

class TFormAracStokSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormAracStokSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QComboBox *leMARKA = nullptr, *leMODEL = nullptr, *leRENK = nullptr;
    QLineEdit* DateEdit1 = nullptr;
    QCheckBox* CheckSatilan = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormAracStokLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormAracStokLis(const ReportMenuEnv& env, const AracStokKriter& k, QWidget* parent = nullptr);
    QPushButton* BtnMaliyet = nullptr;
    QString BtnMaliyetClick();

private:
    ReportMenuEnv m_env;
    AracStokKriter m_k;
    QHash<QString, QString> m_aksesuar;
};

void AracStokSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AracStokListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracStokLis> AracStokListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Vehicles bought, sold and ordered per type and colour.
struct AracSatRapKriter {
    QDate satBas, satSon, sipBas, sipSon;
    QString model, renk, marka;
};
bool AracSatRapKriterOku(const TSorgu& s, AracSatRapKriter* k, QString* hata);
QString AracSatRapSql(const AracSatRapKriter& k, QVariantMap* binds);
report::Report AracSatRapRaporu(const Db& db, const AracSatRapKriter& k, const ReportMenuEnv& env);

// The criteria of the sales and the purchase reports: a range of the
// report's own dates, one of order dates, the type and the colour.
class AracAralikSorDlg : public report::TSorguDlg {
    Q_OBJECT
public:
    AracAralikSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, const QString& baslik, const QString& ad,
                     const QString& ilkAralik, QWidget* parent);
    QLineEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr, *DateEdit3 = nullptr, *DateEdit4 = nullptr;
    QComboBox *leMODEL = nullptr, *leRENK = nullptr;

protected:
    void aralikOku(TSorgu& s) const;
    QFormLayout* form = nullptr;
};

class TFormAracSatRapSor : public AracAralikSorDlg {
    Q_OBJECT
public:
    TFormAracSatRapSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QComboBox* leMARKA = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormAracSatRapLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormAracSatRapLis(const ReportMenuEnv& env, const AracSatRapKriter& k, QWidget* parent = nullptr);
};

void AracSatRapSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AracSatRapListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracSatRapLis> AracSatRapListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Vehicle purchases against the orders given to the distributor. Each run
// computes its own table in memory, so two workstations never see each
// other's figures and nothing of an earlier run stays.
struct AracAlRapKriter {
    QDate alBas, alSon, sipBas, sipSon;
    QString model, renk;
};
struct SonucSatiri {
    QString model, renk, modelAdi;
    qint64 almik = 0, musSipmik = 0, sipmik = 0;
    // "%Sapma": |SIPMIK - ALMIK| x 100 / ALMIK, 100 when nothing was bought.
    double sapma() const;
};
bool AracAlRapKriterOku(const TSorgu& s, AracAlRapKriter* k, QString* hata);
QList<SonucSatiri> AracAlRapSonuc(const Db& db, const AracAlRapKriter& k);
report::Report AracAlRapRaporu(const QList<SonucSatiri>& rows, const AracAlRapKriter& k, const ReportMenuEnv& env);

class TFormAracAlRapSor : public AracAralikSorDlg {
    Q_OBJECT
public:
    TFormAracAlRapSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);

protected:
    bool readControls(TSorgu& s) override;
};

class TFormAracAlRapLis : public QDialog {
    Q_OBJECT
public:
    TFormAracAlRapLis(const ReportMenuEnv& env, const AracAlRapKriter& k, QList<SonucSatiri> rows,
                      QWidget* parent = nullptr);
    QStandardItemModel* Model = nullptr;
    QPushButton* BtnListe = nullptr;
    QString BtnListeClick();

private:
    ReportMenuEnv m_env;
    AracAlRapKriter m_k;
    QList<SonucSatiri> m_rows;
};

void AracAlRapSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AracAlRapListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracAlRapLis> AracAlRapListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Vehicle orders received from customers.
struct AracSipAlKriter {
    QString per, model, renk;
    QDate bas, son;
    bool bekleyen = false;
};
bool AracSipAlKriterOku(const TSorgu& s, AracSipAlKriter* k, QString* hata);
QString AracSipAlSql(const AracSipAlKriter& k, QVariantMap* binds);
report::Report AracSipAlRaporu(const Db& db, const AracSipAlKriter& k, const ReportMenuEnv& env);

class TFormAracSipAlSorgu : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormAracSipAlSorgu(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QComboBox *lePER = nullptr, *leMODEL = nullptr, *leRENK = nullptr;
    QLineEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QCheckBox* CheckBekleyen = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormAracSipAlRapor : public report::TListeForm {
    Q_OBJECT
public:
    TFormAracSipAlRapor(const ReportMenuEnv& env, const AracSipAlKriter& k, QWidget* parent = nullptr);
};

void AracSipAlSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void AracSipAlListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracSipAlRapor> AracSipAlListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Delivered vehicle orders per salesperson and type.
struct PerSipKriter {
    QString per, model;
    QDate bas, son;
};
bool PerSipKriterOku(const TSorgu& s, PerSipKriter* k, QString* hata);
QString PerSipSql(const PerSipKriter& k, QVariantMap* binds);
report::Report PerSipRaporu(const Db& db, const PerSipKriter& k, const ReportMenuEnv& env);

class TFormPerSipSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormPerSipSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditPer = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    QComboBox* leMODEL = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormPerSipList : public report::TListeForm {
    Q_OBJECT
public:
    TFormPerSipList(const ReportMenuEnv& env, const PerSipKriter& k, QWidget* parent = nullptr);
};

void PerSipSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void PerSipListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormPerSipList> PerSipListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
