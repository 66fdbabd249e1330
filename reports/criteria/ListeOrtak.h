#pragma once
#include "db/Database.h"
#include "criteria/Sorgu.h"
#include "reports/criteria/KriterSatirlari.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/menu/ReportRegistry.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QFormLayout;
class QWidget;

namespace tornaly {
struct SessionContext;
}

namespace tornaly::report {
class RenderContext;
class Report;
}

namespace tornaly::reports {

// A dialog checks its criteria as the list will read them, so a bad field
// keeps the dialog open with its message.
template <typename K, typename Oku>
bool DenetleTamam(const TSorgu& s, Oku oku)
{
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    K k;
    QString hata;
    return !KriterHatasi(oku(dene, &k, &hata), hata);
}

// A column of the lines printed under each master row (`bicim` kParaKolonu
// for money).
struct AltKolon {
    const char* alan;
    const char* baslik;
    double x, w;
    const char* bicim;
};
// Prints under each master row its lines: the lines of every listed master
// row are read by one statement (`sql`, ordered) when the print starts, then
// handed out by `satirAnahtari` = the master's `ustAnahtar`. `baslik` (when
// given) heads each block of lines.
void AltSatirlarEkle(report::Report& r, const Db& db, const QString& ad, const QString& sql, const QVariantMap& binds,
                     const QString& satirAnahtari, const QString& ustAnahtar, const QString& baslik,
                     std::initializer_list<AltKolon> kolonlar);

// A list form over the criteria the record gives: none (and the message)
// when a criterion does not parse.
template <typename Form, typename Kriter>
std::unique_ptr<Form> KriterliForm(ReportMenuEnv& env, const TSorgu& sorgu, bool (*oku)(const TSorgu&, Kriter*, QString*))
{
    Kriter k;
    QString hata;
    if (KriterHatasi(oku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<Form>(env, k, env.menu);
}

// The "Personel" row of a criteria form: the code, and "Personel Seç"
// writing the picked code into it.
QLineEdit* PersonelAlani(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env);

// The running number of a printed line.
QVariant SiraNo(const report::RenderContext& c);

// A whole number typed into a criteria field ("Model Yılı", "Talep No", a
// count of days): empty gives `bos`; anything else that is no whole number
// gives a Turkish message naming the field.
bool TamSayiOku(const QString& text, const QString& alan, int* out, QString* hata, int bos = -1);

// The main models ("MODELKOD").
QComboBox* AnaModelKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env,
                          const QString& caption = QStringLiteral("Model"), const QString& name = QStringLiteral("leMODEL"));
// The code a look-up combo stands on (what was typed when nothing was picked).
QString KutuKodu(const QComboBox* box);

// The address labels of a list's rows (FIRMA_ADI, ADRES_1 ... as aliases).
void EtiketDokum(const ReportMenuEnv& env, const QString& sql, const QVariantMap& binds, QWidget* parent);
// Hands a list's people to the SMS form: the name field and the phones in
// the order the SMS form tries them.
void SmsListesi(const ReportMenuEnv& env, const QString& sql, const QVariantMap& binds, const QString& adAlani,
                const QStringList& telefonAlanlari, QWidget* parent);

// The customer picker (`CariSec2`) and the personnel picker: the code
// picked, empty when cancelled.
QString CariSec2Kodu(SessionContext& ctx, QWidget* parent);
QString PersonelSecKodu(SessionContext& ctx, QWidget* parent);

} // namespace tornaly::reports
