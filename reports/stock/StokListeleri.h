#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ListePattern.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::reports {

// The part's main group letters and the origin letters of the stock lists,
// each with its text, in the boxes' item order.
const QList<QPair<QString, QString>>& AnaGrupMaddeleri();
const QList<QPair<QString, QString>>& OrjinalYerliMaddeleri();

// ---------------------------------------------------------------------------
// Stock movement totals.
struct StokHrkKriter {
    QString cari1, cari2, stok1, stok2, grup, depo, anaGrup, orjinal, kaynak, marka;
    QDate bas, son;
    bool eskiStok = false; // the stock of every part at the last day
    bool servisDeposu = false; // the chosen warehouse is the service warehouse
    QString aralik;            // the range line of the print
};
bool StokHrkKriterOku(const TSorgu& s, const QString& servisDepo, StokHrkKriter* k, QString* hata);
// One row per part: its movements within the limits (openings apart), its
// opening rows in the same warehouse and its stock in every warehouse.
QString StokHrkSql(const StokHrkKriter& k, QVariantMap* binds);
report::Report StokHrkRaporu(const Db& db, const StokHrkKriter& k, const ReportMenuEnv& env);

class TFromStkHrkSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFromStkHrkSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* DateEdit1 = nullptr;
    QLineEdit* DateEdit2 = nullptr;
    QLineEdit* Edit2 = nullptr; // account codes
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit1 = nullptr; // part codes
    QLineEdit* Edit3 = nullptr;
    QComboBox* DBLookupComboBoxG = nullptr;
    QComboBox* DBLookupComboBox2 = nullptr;
    QComboBox* cmbAnaGrup = nullptr;
    QComboBox* cmbOrjinalYerli = nullptr;
    QComboBox* cmbMensei = nullptr;
    QLineEdit* EditMarka = nullptr;
    QPushButton* BtnMarka = nullptr;
    QCheckBox* cxESKISTOK = nullptr;

protected:
    bool readControls(TSorgu& s) override;

private:
    QString m_servisDepo;
};

class TFormDepoHrkList : public report::TListeForm {
    Q_OBJECT
public:
    TFormDepoHrkList(const Db& db, const StokHrkKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
};
std::unique_ptr<TFormDepoHrkList> StokHrkListesi(ReportMenuEnv& env, const TSorgu& sorgu);
void StokHrkSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void StokHrkListele(ReportMenuEnv& env, const TSorgu& sorgu);

// ---------------------------------------------------------------------------
// Stock information and idle stock.
struct StokBilgiKriter {
    QString stok1, stok2, raf1, raf2, depo, grup, altGrup, anaGrup, orjinal, kaynak, marka;
    double mik1 = qQNaN(), mik2 = qQNaN(); // the stored quantity's bounds
    QDate tarih;                             // balances up to this day
    int rekabet = -1;
    bool atil = false;                       // marked idle
    bool hareketsiz = false, coreHaric = false;
    int aySecimi = 0;                        // 0 all, 1..4 = 3, 6, 9, 12 months
    QDate bugun;
    QString altBaslik;
};
bool StokBilgiKriterOku(const TSorgu& s, const QDate& bugun, StokBilgiKriter* k, QString* hata);
// One row per part: its balance over the warehouses it is kept in, summed.
QString StokBilgiSql(const StokBilgiKriter& k, QVariantMap* binds);
report::Report StokBilgiRaporu(const Db& db, const StokBilgiKriter& k, bool dovizli, const ReportMenuEnv& env);

class TFromStkBilSor : public report::TSorguDlg {
    Q_OBJECT
public:
    TFromStkBilSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent = nullptr);
    QLineEdit* EditILK = nullptr;
    QLineEdit* EditSON = nullptr;
    QLineEdit* EditRafyeri = nullptr;
    QLineEdit* EditRafyeri2 = nullptr;
    QLineEdit* ce1 = nullptr;
    QLineEdit* ce2 = nullptr;
    QLineEdit* DateEdit1 = nullptr;
    QComboBox* DBLookupComboBox3 = nullptr;
    QComboBox* DBLookupComboBoxG = nullptr;
    QComboBox* cxLookupComboAG = nullptr;
    QComboBox* cmbAnaGrup = nullptr;
    QComboBox* cmbOrjinalYerli = nullptr;
    QComboBox* cmbMensei = nullptr;
    QComboBox* cmbRekabet = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QComboBox* RadioGroup1 = nullptr;
    QLineEdit* EditMarka = nullptr;
    QPushButton* BtnMarka = nullptr;

protected:
    bool readControls(TSorgu& s) override;
};

class TFormStokList : public report::TListeForm {
    Q_OBJECT
public:
    TFormStokList(const Db& db, const StokBilgiKriter& k, const ReportMenuEnv& env, QWidget* parent = nullptr);
    QCheckBox* CbDovizli = nullptr; // "Dövizli Döküm"
};
std::unique_ptr<TFormStokList> StokBilgiListesi(ReportMenuEnv& env, const TSorgu& sorgu);
void StokBilgiSorgula(ReportMenuEnv& env, TSorgu& sorgu);
void StokBilgiListele(ReportMenuEnv& env, const TSorgu& sorgu);

// Shared by the stock criteria dialogs: a part code range with its pickers,
// the brand with its picker, and the look-ups of the stock cards.
QString SecilenKod(const QComboBox* c);
QHBoxLayout* YanYana(QWidget* a, QWidget* b);
QComboBox* HarfKutusu(QWidget* parent, const QString& name, const QList<QPair<QString, QString>>& items);
QComboBox* KaynakKutusu(QWidget* parent, const Db& db);
// Backspace on each of these look-up boxes empties it (its first, empty item).
void BackspaceBosaltir(QObject* owner, const QList<QComboBox*>& boxes);
void MarkaSatiri(QWidget* dlg, const ReportMenuEnv& env, QLineEdit** edit, QPushButton** button);
void StokAraligiPickers(QWidget* dlg, const ReportMenuEnv& env, QPushButton* first, QPushButton* second,
                        QLineEdit* from, QLineEdit* to);
// A subtitle of several lines gets the page header's room for all of them.
void AltBaslikSatirlari(report::Report& r);
// Lines under a print's closing total, each its caption and the sum of a
// field of the source (in the money format), or the number of lines printed
// when the field is empty.
struct OzetToplam {
    QString caption;
    QString field;
};
void OzetToplamlari(report::Report& r, const QList<OzetToplam>& lines);

} // namespace tornaly::reports
