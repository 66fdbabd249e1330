#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;

class QPushButton;

namespace tornaly::reports {

using Siralamalar = QList<QPair<QString, QString>>;

// ---------------------------------------------------------------------------
// Customer information forms filled in at a vehicle sale.
struct MusBilgiKriter {
    QDate fatBas, fatSon, tesBas, tesSon;
    QString model, cariKod;
    int modelYil = -1;
};
bool MusBilgiKriterOku(const TSorgu& s, MusBilgiKriter* k, QString* hata);
QString MusBilgiSql(const MusBilgiKriter& k, QVariantMap* binds);
Siralamalar MusBilgiSiralamalari();
// The five layouts of "Liste Seçenekleri".
QStringList MusBilgiDokumleri();
// "Müşteri Bilgileri Listesi" in the chosen layout.
// In `order` (an ORDER BY line of the list; empty: its first order), as the other two prints below.
report::Report MusBilgiRaporu(const Db& db, const MusBilgiKriter& k, int duzen, const ReportMenuEnv& env,
                              const QString& order = {});

class TFormMusBSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormMusBSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr, *DateEdit3 = nullptr, *DateEdit4 = nullptr;
    QComboBox* leMODEL = nullptr;
    QLineEdit *EditYil = nullptr, *EditCari = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

// "Liste Seçenekleri": the five layouts of the print, "&Tamam" takes the one
// ticked (closing the box otherwise prints nothing).
class TFormListeSecenek : public QDialog {
    Q_OBJECT
public:
    TFormListeSecenek(int current, QWidget* parent = nullptr);
    int duzen() const;
    QPushButton* BtnTamam = nullptr;

private:
    QButtonGroup* m_group = nullptr;
};

class TFormMusBList : public report::TListeForm {
    Q_OBJECT
public:
    TFormMusBList(const ReportMenuEnv& env, const MusBilgiKriter& k, QWidget* parent = nullptr);
    QPushButton* BtnEtiket = nullptr;
    QPushButton* BtnSms = nullptr;
    void BtnEtiketClick();
    void BtnSmsClick();
    // "Liste Dökümü": "Liste Seçenekleri" first, then the print in the layout chosen.
    QString BtnListeDokumClick();

private:
    ReportMenuEnv m_env;
    MusBilgiKriter m_k;
    int m_duzen = 0;
};

void MusteriBilgiSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void MusteriBilgiListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormMusBList> MusteriBilgiListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Prospective customers.
struct PotMusKriter {
    QString per, ad, il, model1, model2;
    QDate kayitBas, kayitSon, dogum;
    bool aktif = false;
    int tip = 0;      // 0 all, 1 fleet, 2 not fleet
    int sonDurum = 0; // 0 all, 1 B, 2 A, 3 R
    int ihtimal = -1; // "%0" .. "%100" as 0..4
};
bool PotMusKriterOku(const TSorgu& s, PotMusKriter* k, QString* hata);
QString PotMusSql(const PotMusKriter& k, QVariantMap* binds);
Siralamalar PotMusSiralamalari();
QString PotMusAltBaslik(const PotMusKriter& k);
report::Report PotMusRaporu(const Db& db, const PotMusKriter& k, bool filo, const ReportMenuEnv& env,
                            const QString& order = {});

class TFormPotMSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormPotMSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *EditPer = nullptr, *EditAd = nullptr, *EditIl = nullptr;
    QComboBox *leMODEL1 = nullptr, *leMODEL2 = nullptr;
    QLineEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr, *DateEdit3 = nullptr;
    QCheckBox* CheckAktif = nullptr;
    QComboBox *CmbTip = nullptr, *CmbSonDurum = nullptr, *CmbIhtimal = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormPotMList : public report::TListeForm {
    Q_OBJECT
public:
    TFormPotMList(const ReportMenuEnv& env, const PotMusKriter& k, QWidget* parent = nullptr);
    QPushButton* BtnFilo = nullptr;
    QPushButton* BtnEtiket = nullptr;
    QPushButton* BtnSms = nullptr;
    QString BtnFiloClick();
    void BtnEtiketClick();
    void BtnSmsClick();

private:
    ReportMenuEnv m_env;
    PotMusKriter m_k;
};

void PotMusteriSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void PotMusteriListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormPotMList> PotMusteriListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// New service customers: vehicles first seen in the last days.
struct YeniMusKriter {
    int gun = 7;
    QString model;
    int yilBas = -1, yilSon = -1;
    QDate trafik; // "Trafiğe Çıkış Trh. <="
};
bool YeniMusKriterOku(const TSorgu& s, YeniMusKriter* k, QString* hata);
// `bugun` is the server's day.
QString YeniMusSql(const YeniMusKriter& k, const QDate& bugun, QVariantMap* binds);
inline const int YeniMusGunleri[] = {3, 7, 14, 30, 60, 90, 180, 360};

class TFormYeniMusteri : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormYeniMusteri(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QButtonGroup* RGGun = nullptr;
    QComboBox* leMODEL = nullptr;
    QLineEdit *EditYil1 = nullptr, *EditYil2 = nullptr, *DateEdit1 = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormYeniMustList : public report::TListeForm {
    Q_OBJECT
public:
    TFormYeniMustList(const ReportMenuEnv& env, const YeniMusKriter& k, QWidget* parent = nullptr);
    // " Ayarla": the report designer on the list's print, which "Liste Dökümü" then prints.
    QPushButton* BtnAyarla = nullptr;
};

// The list's print ("Yeni Müşteri"), kept in RESIMLER (TIP "F") once designed:
// the rows of the list ("YeniMusteri") with the columns of its statement.
inline const QString SablonYeniMusteri = QStringLiteral("YENIMUSTERI");
report::Report YeniMusteriDokumu();
void RegisterYeniMusteriSablonu();

void YeniMusteriSorgu(ReportMenuEnv& env, TSorgu& sorgu);
void YeniMusteriListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormYeniMustList> YeniMusteriListesi(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Vehicles registered at the service with their owners and insurance dates.
struct SrArcKriter {
    bool hepsi = false;
    QString model, cari1, cari2;
    int modelYil = -1;
    QDate sgBas1, sgBas2, sgBit1, sgBit2;
};
bool SrArcKriterOku(const TSorgu& s, SrArcKriter* k, QString* hata);
QString SrArcSql(const SrArcKriter& k, QVariantMap* binds);
Siralamalar SrArcSiralamalari();
report::Report SrArcRaporu(const Db& db, const SrArcKriter& k, const ReportMenuEnv& env, const QString& order = {});

class TFormAracCarisiSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormAracCarisiSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QComboBox* leMODEL = nullptr;
    QLineEdit *EditYil = nullptr, *EditCari1 = nullptr, *EditCari2 = nullptr;
    QLineEdit *DateEdit1 = nullptr, *DateEdit2 = nullptr, *DateEdit3 = nullptr, *DateEdit4 = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormAracCariLis : public report::TListeForm {
    Q_OBJECT
public:
    TFormAracCariLis(const ReportMenuEnv& env, const SrArcKriter& k, QWidget* parent = nullptr);
    // "  Excel": the list's query to a spreadsheet; returns the file.
    QString BtnExcelClick();

private:
    Db m_vt;
};

void SrArcSorgu(ReportMenuEnv& env, TSorgu& sorgu);
void SrArcListe(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormAracCariLis> SrArcListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
