#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QCheckBox>
#include <QDate>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace tornaly::reports {

// The work-order list's criteria, parsed from the criteria record.
struct IsEmriKriter {
    bool hepsi = false; // "Tümü": no limit but the hidden groups
    QString cariBas, cariSon, grup, ozel1, ozel2, ozel3, kullanim;
    QString plaka, sase, motor, marka, stokKod;
    QDate acBas, acSon, kapBas, kapSon;
    QString yil;        // empty: every year
    int kampanya = 0;   // 0: none
    QString servisKamp; // service campaign number, digits
    int durum = 0;      // 1 closed, 2 open
    int fatDurum = 0;   // 1 invoiced, 2 not (fully) invoiced
    int yabanci = 1;    // 0 without, 1 with, 2 only foreign vehicles
    int aracCinsi = 0;  // 1 commercial, 2 private
    bool garanti = false, recall = false, yagFiltresi = false;
    QString tipler;     // the ticked work-order type letters
    QStringList gizliGruplar;
};

// The work-order type letters of the 14 type items, in their order.
QString IsEmriTipHarfleri();
bool IsEmriKriterOku(const TSorgu& s, IsEmriKriter* k, QString* hata);
// One set of conditions for every statement of a run (list, type totals,
// composite summary), over IsEmriFrom's aliases.
Kosullar IsEmriKosullari(const IsEmriKriter& k);

// What the list's joins are: ISEMRI, CARI CR, MODEL, ISEMRITIP, the labour
// hours IC and, when asked for, the invoicing state FD of each work order
// (columns TAM: lines invoiced within 0.01, EKSIK: lines with more than 0.01
// left to invoice). Statements whose conditions name FD need it.
QString IsEmriFrom(bool faturaDurumu);
// The invoicing state of every work order, computed by the server.
QString FaturaDurumuSql();
QString IsEmriListeSql(const Db& db, const IsEmriKriter& k, const QString& order, QVariantMap* binds);
QList<QPair<QString, QString>> IsEmriSiralamalari();

// Totals by work-order type of the listed work orders.
struct TipToplamlari {
    double garantiParca = 0, garantiIscilik = 0;
    double hasarParca = 0, hasarIscilik = 0;
    double digerParca = 0, digerIscilik = 0;
    double parca() const { return garantiParca + hasarParca + digerParca; }
    double iscilik() const { return garantiIscilik + hasarIscilik + digerIscilik; }
};
TipToplamlari IsEmriTipToplamlari(const Db& db, const IsEmriKriter& k);

// The summary print "İŞ EMİRLERİ" and the customer list "SERVİS MÜŞTERİ LİSTESİ".
report::Report IsEmriOzetRaporu(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                                const QString& order = {});
// "İş Emirleri (Ayrıntılı)": each work order with its labour and parts lines.
report::Report IsEmriAyrintiRaporu(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                                   const QString& order = {});
report::Report IsEmriMusteriRaporu(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                                   const QString& order = {});

// "İş Emri Listesi".
class TFormIEmriSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFormIEmriSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit *Edit2 = nullptr, *Edit3 = nullptr, *EditPLAKA = nullptr, *EditSASE = nullptr, *Edit1 = nullptr;
    QLineEdit *editMarka = nullptr, *EditStokKod = nullptr, *EditYIL = nullptr, *editKampNo = nullptr,
              *EditSKampNo = nullptr;
    QLineEdit *editOzelKod1 = nullptr, *editOzelKod2 = nullptr, *editOzelKod3 = nullptr;
    QLineEdit *MaskEdit1 = nullptr, *MaskEdit2 = nullptr, *MaskEdFB = nullptr, *MaskEdFS = nullptr;
    QComboBox *RadioGrTIP = nullptr, *cmbKullanimSekli = nullptr, *RadioGroup2 = nullptr, *rgFatDur = nullptr,
              *RadioGroup3 = nullptr;
    QCheckBox *CheckBoxGR = nullptr, *CheckBoxReCall = nullptr, *CheckBox1 = nullptr;
    std::array<QCheckBox*, 14> checkie{};
    // Pickers beside their fields: the vehicle list for plate, chassis and
    // engine, the brand and the stock lists.
    QPushButton *BtnPlakaSec = nullptr, *BtnSaseSec = nullptr, *BtnMotorSec = nullptr, *BtnMarkaSec = nullptr,
                *BtnStokSec = nullptr;
    // The service campaign picker beside "Servis Kamp. No" and the chosen campaign's name.
    QPushButton* BtnSKampSec = nullptr;
    QLabel* LblSKampAdi = nullptr;

protected:
    bool readControls(TSorgu& s) override;

private:
    // The window in parts, in the order they are built.
    void kurCariAlanlari(const ReportMenuEnv& env, QFormLayout* form);
    void secimliAlan(QFormLayout* form, QLineEdit*& e, const char* name, const QString& caption, QPushButton*& b,
                     const char* bname, const QString& bcaption, bool etkin, std::function<QString()> sec);
    void kurAracAlanlari(SessionContext* ctx, QFormLayout* form);
    void kurTarihVeKampanya(const ReportMenuEnv& env, QFormLayout* form);
    void kurDurumlar(QFormLayout* sag);
    QGroupBox* kurTipKutusu(const ReportMenuEnv& env);
};

// "İş Emirleri Listesi".
class TFormIsEmirList : public report::TListeForm {
    Q_OBJECT
public:
    TFormIsEmirList(const Db& db, const ReportMenuEnv& env, const IsEmriKriter& k, const TSorgu& s,
                    QWidget* parent = nullptr);
    QPushButton* BtnOZYAZ = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    // The prints go to the output chosen in the list.
    QString BtnOZYAZClick();
    QString BitBtn5Click();
    QString BitBtn1Click();
    // " Ayrıntılı İcmal": the service summary and the technician ranking of
    // the listed work orders, one after the other; "Personel Verimlilik": the ranking alone.
    QPushButton* BitBtn2 = nullptr;
    QPushButton* persver = nullptr;
    QStringList BitBtn2Click();
    QString persverClick();
    // "SMS": the listed work orders' customers go to the SMS form, mobiles first.
    void btnSMSClick();
    QPushButton* btnSMS = nullptr;
    // The parts and labour lines of the work order in a row of the grid.
    void ayrintiGoster(int row);
    QTableView* YParcaGrid = nullptr;
    QTableView* IsciGrid = nullptr;

private:
    Db m_db;
    ReportMenuEnv m_env;
    IsEmriKriter m_k;
    TSorgu m_s;
    QStandardItemModel* m_parca = nullptr;
    QStandardItemModel* m_iscilik = nullptr;
};

void IsEmriSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void IsEmriListele(ReportMenuEnv& env, const TSorgu& sorgu);
std::unique_ptr<TFormIsEmirList> IsEmriListesi(ReportMenuEnv& env, const TSorgu& sorgu);

} // namespace tornaly::reports
