#pragma once
#include "db/Database.h"
#include "report/CrossTab.h"
#include "report/ReportModel.h"
#include "reports/criteria/Kosullar.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tornaly {
struct SessionContext;
}

namespace tornaly::reports {

// The model-year code of a vehicle identification number (its tenth
// character). The codes repeat every 30 years: 1980 and 2010 are both "A".
QChar VinYilKodu(int yil);
// The year a code stands for: the latest year of its cycle not after
// `sonYil`; 1990 for a character that is no year code.
int VinKodYili(QChar kod, int sonYil);
// The same reading done by the server, over the tenth character of `saseExpr`.
QString VinYiliSql(const QString& saseExpr, int sonYil);

struct RetentionKriter {
    QString cariBas, cariSon;
    QDate satBas, satSon;  // vehicle invoice dates
    QDate servBas, servSon; // which visits count
    int modelYilBas = 0, modelYilSon = 0; // 0: no limit
    QString sase;
    int frekBas = -1, frekSon = -1; // -1: no limit (frequency list only)
    bool kendiSattigi = false;
    QString bayiKod;
    bool detay = false;
    int sonYil = 0; // the year the model-year codes are read against
};
// Reads the typed fields; false with a Turkish message when one does not parse.
struct RetentionAlanlari {
    QString cariBas, cariSon, satBas, satSon, servBas, servSon, modelYil, modelYil2, sase, frekBas, frekSon;
    bool kendiSattigi = false, detay = false;
};
bool RetentionKriterOku(const RetentionAlanlari& a, const SessionContext* ctx, RetentionKriter* k, QString* hata);

struct RetentionSonuc {
    qint64 satilan = 0, gelen = 0;
    double satilanSaat = 0;
    double rr() const { return satilan > 0 ? double(gelen) / double(satilan) * 100.0 : 0.0; }
};
RetentionSonuc RetentionHesapla(const Db& db, const RetentionKriter& k);
// Per vehicle that came: ARC_MODEL_TRH, SASE_NO, FREKANS, YILI.
QString FrekansSql(const RetentionKriter& k, QVariantMap* binds);
// Per vehicle of the frequency list, with its owner.
QString DetaySql(const RetentionKriter& k, QVariantMap* binds);
report::CrossTab FrekansTablosu(const Db& db, const RetentionKriter& k);

report::Report RetentionRaporu(const Db& db, const RetentionKriter& k, const QString& firma);
// The same over figures already read.
report::Report RetentionRaporu(const RetentionSonuc& s, const report::CrossTab& frekans, const QString& firma);
report::Report FrekansRaporu(const Db& db, const RetentionKriter& k, const QString& firma);

// "Retention Rate": the criteria and the two prints in one form.
class TFormRetentionRate : public QDialog {
    Q_OBJECT
public:
    TFormRetentionRate(SessionContext& ctx, const QString& firma, QWidget* parent = nullptr);
    QLineEdit *Edit5 = nullptr, *Edit6 = nullptr, *MaskEdFB = nullptr, *MaskEDFS = nullptr, *de1 = nullptr, *de2 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit7 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QPushButton *BtnCari1 = nullptr, *BtnCari2 = nullptr, *BtnRR = nullptr, *BtnFrekans = nullptr, *BtnKapat = nullptr;
    // Each returns false, with a message, when the criteria do not parse or
    // "İptal" stopped the read (its figures are read off the window's thread
    // under the progress window; the window stays open).
    bool BtnRRClick();
    bool BtnFrekansClick();

private:
    bool kriter(RetentionKriter* k);
    void frekansDegisti();
    SessionContext& m_ctx;
    QString m_firma;
};

void RetentionRateSorgu(ReportMenuEnv& env);

} // namespace tornaly::reports
