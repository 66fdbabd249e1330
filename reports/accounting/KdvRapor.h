#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"
#include "reports/menu/ReportRegistry.h"

#include <QDialog>
#include <QVector>

class QComboBox;
class QLabel;
class QPushButton;

namespace tornaly::reports {

// One printed line of the VAT report: a month and a VAT rate.
struct KdvSatiri {
    int AY = 0;
    double KDV = 0;
    double ALISMATRAH = 0, ALISKDVTUT = 0, ALISIADEMAT = 0, ALISIADEKDVTUT = 0, TOPALISKDVTUT = 0;
    double SATISMATRAH = 0, SATISKDVTUT = 0, SATISKDVTEV = 0, SATISIADEMAT = 0, SATISIADEKDVTUT = 0,
           TOPSATISKDVTUT = 0;
    double fark() const { return TOPALISKDVTUT - TOPSATISKDVTUT; }
};

// The sums of one kind ("A" purchases, "I" purchase returns, "S" sales,
// "E" sales returns) per month and rate, as the server groups them.
struct KdvToplami {
    QString RAPOR_TIP;
    int AY = 0;
    double KDV = 0, MATRAH = 0, KDVTUT = 0, KDVTEV_TUT = 0;
};

// Every document of the year summed by the server per kind, month and rate;
// the second-hand vehicle tables count only where they are installed.
QVector<KdvToplami> KdvToplamlari(const Db& db, int yil);
// The fold of the four kinds into one line per month and rate, in month,
// then rate order, so that every line prints under its own month.
QVector<KdvSatiri> KdvKatla(const QVector<KdvToplami>& toplamlar);
inline QVector<KdvSatiri> KdvRaporu(const Db& db, int yil) { return KdvKatla(KdvToplamlari(db, yil)); }

// "OCAK" ... "ARALIK".
QString AyAdiBuyuk(int ay);

report::Report KdvRaporuBelgesi(const QVector<KdvSatiri>& satirlar, int yil, const ReportMenuEnv& env);

// "KDV RAPORU": the whole working year, previewed at once.
class TFormKDVRapList : public QDialog {
    Q_OBJECT
public:
    TFormKDVRapList(const ReportMenuEnv& env, QWidget* parent = nullptr);
    QLabel* LblYil = nullptr;
    QPushButton* btnKDVRap = nullptr;
    const QVector<KdvSatiri>& satirlar() const { return m_satirlar; }

public slots:
    void btnKDVRapClick();

private:
    ReportMenuEnv m_env;
    QVector<KdvSatiri> m_satirlar;
};
void KdvRaporuGoster(ReportMenuEnv& env);

} // namespace tornaly::reports
