/*
 * Shared parts of the report screens: code-letter and balance texts, column formats, print
 * headings, criteria rows for account ranges, groups and special codes, and collecting a report's
 * data under the progress window. In that path RaporVerisiTopla runs the caller's work on a
 * connection of its own; the work calls RaporAdimi between steps and RaporSatirlariniOku to read
 * rows ahead, and each step reports progress and checks for "İptal".
 */
#include "reports/criteria/RaporOrtak.h"

#include "dm/DatMLis.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/RowsAhead.h"

#include "accounts/cards/brcari2.h"
#include "accounts/codes/CariKodlari.h"
#include "report/ListePattern.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace tornaly::reports {

QString HarfMetniSql(const QString& field, const HarfMetinleri& texts, const QString& alias)
{
    // Quotes in letters and texts are doubled so each stays inside its SQL literal; any value no
    // WHEN lists falls to ELSE and gives an empty text.
    QString sql = QStringLiteral("CASE %1").arg(field);
    for (const auto& [letter, text] : texts)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'")
                   .arg(QString(letter).replace(QLatin1Char('\''), QStringLiteral("''")),
                        QString(text).replace(QLatin1Char('\''), QStringLiteral("''")));
    return sql + QStringLiteral(" ELSE '' END AS ") + alias;
}

QString HarfMetni(const QString& letter, const HarfMetinleri& texts)
{
    // The first matching pair wins, so a repeated letter shows its first text; an unknown letter
    // gives an empty text.
    for (const auto& [l, t] : texts)
        if (l == letter)
            return t;
    return {};
}

QString BakiyeMetni(double creditMinusDebit, const QString& zero)
{
    // Rounding to cents first makes small leftovers of double sums read as zero: 0.004 shows
    // `zero`, while -12.5 shows 12.5 in the money format with " (B)".
    const double v = std::round(creditMinusDebit * 100.0) / 100.0;
    if (v == 0)
        return zero;
    return FormatMoney(std::fabs(v), MoneyDisplayFormat()) + (v > 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

QString KolonBicimi(const QString& bicim)
{
    return bicim == QLatin1String(kParaKolonu) ? MoneyDisplayFormat() : bicim;
}

QString KolonBicimi(const char* bicim) { return KolonBicimi(QString::fromLatin1(bicim)); }

QString BakiyeDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // An empty or null cell shows the zero text directly; any other value goes through
    // BakiyeMetni, so 0.001 also shows it.
    if (!value.isValid() || value.isNull())
        return m_zero;
    return BakiyeMetni(value.toDouble(), m_zero);
}

QString AralikBasliklari(const QList<BaslikAraligi>& araliklar)
{
    const QString gun = QStringLiteral("dd.MM.yyyy");
    QStringList satirlar;
    for (const BaslikAraligi& a : araliklar)
        if (a.son.isValid())
            satirlar << a.baslik + a.bas.toString(gun) + QLatin1Char('-') + a.son.toString(gun);
    return satirlar.join(QLatin1Char('\n'));
}

void FirmaBasligi(const ReportMenuEnv& env, report::ListReportBuilder& b)
{
    // Without a data module the print gets no company heading.
    if (!env.datm)
        return;
    b.company(env.datm->FirmaBaslik());
    b.companyLines(env.datm->FirmaSatirlari());
}

void CariAraligi(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, const QString& name, QLineEdit** from,
                 QLineEdit** to, const QStringList& labels)
{
    // Exactly two labels split the range into two rows; any other count, none included, keeps both
    // ends on one "Cari Kod" row.
    const bool ayri = labels.size() == 2;
    auto* row = new QHBoxLayout;
    QLineEdit* edits[2];
    QPushButton* buttons[2];
    for (int i = 0; i < 2; ++i) {
        edits[i] = new QLineEdit(dlg);
        edits[i]->setObjectName(QStringLiteral("Edit%1%2").arg(name).arg(i + 1));
        buttons[i] = new QPushButton(QStringLiteral("Cari Seç"), dlg);
        buttons[i]->setObjectName(QStringLiteral("Btn%1%2").arg(name).arg(i + 1));
        // The second end needs a new layout because the first row was already handed to the form.
        if (ayri && i == 1)
            row = new QHBoxLayout;
        row->addWidget(edits[i]);
        row->addWidget(buttons[i]);
        if (ayri) {
            auto* label = new QLabel(labels[i], dlg);
            label->setBuddy(edits[i]);
            form->addRow(label, row);
        }
    }
    if (!ayri)
        form->addRow(QStringLiteral("Cari Kod"), row);
    // The picker lambda dereferences ctx unchecked, so the dialog needs a session before a button
    // is pressed.
    SessionContext* ctx = env.ctx;
    report::BindRangePickers(buttons[0], buttons[1], edits[0], edits[1],
                             [ctx, dlg] { return accounts::CariSec2(*ctx, 1, dlg); });
    *from = edits[0];
    *to = edits[1];
}

QComboBox* CariGrupKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env)
{
    auto* cb = new QComboBox(dlg);
    cb->setObjectName(QStringLiteral("LCGrup"));
    cb->addItem(QString(), QString());
    // Items show the group name and carry its code as data; without a data module only the empty
    // item is offered.
    if (env.datm)
        for (const auto& [kod, ad] : env.datm->QCariGrup())
            cb->addItem(ad, kod);
    form->addRow(QStringLiteral("Cari Grup"), cb);
    return cb;
}

QComboBox* OzelKodKutusu(QWidget* dlg, QFormLayout* form, const Db& db, int no)
{
    auto* cb = new QComboBox(dlg);
    cb->setObjectName(QStringLiteral("LCOzel%1").arg(no));
    // These items carry no data, so the code is read from the shown text; each code is trimmed
    // before it is added.
    cb->addItem(QString());
    for (const QString& kod : accounts::CariOzelKodlari(db, no))
        cb->addItem(kod.trimmed());
    form->addRow(QStringLiteral("Özel Kod %1").arg(no), cb);
    return cb;
}

void KolonlariSigdir(QTableView* grid)
{
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
}

bool KriterHatasi(bool ok, const QString& hata)
{
    // The warning shows only on failure; the inverted result lets a caller write "if
    // (KriterHatasi(...)) return".
    if (!ok)
        ShowWarning(hata);
    return !ok;
}

bool RaporVerisiTopla(QWidget* parent, const Db& db, const std::function<void(const Db& own, IsIzleyici& iz)>& topla)
{
    // Only a true result from IlerlemeyleCalistir counts as finished; any other outcome tells the
    // user the run was cancelled.
    if (IlerlemeyleCalistir(parent, QStringLiteral("Rapor hazırlanıyor..."), db.profile(), topla))
        return true;
    ShowInfo(IptalEdildiMetni());
    return false;
}

void RaporAdimi(IsIzleyici* iz, int bitti, int toplam, const QString& adim)
{
    if (!iz)
        return;
    // Progress is shown before the cancel check, so the last step reached is on screen when
    // "İptal" stops the run.
    iz->ilerleme(bitti, toplam, adim);
    iz->iptalDenetle();
}

int RaporSatirlariniOku(report::Report& r, const Db& own, IsIzleyici& iz)
{
    int okunan = 0;
    // Each reported row count goes out with a total of 0, and the last count seen becomes the
    // result.
    report::ReadRowsAhead(r, own, [&](int satir) {
        okunan = satir;
        RaporAdimi(&iz, satir, 0, QStringLiteral("%L1 satır okundu.").arg(satir));
    });
    return okunan;
}

void TamSayiEkseni(QValueAxis* eksen, double enBuyuk)
{
    // Worked case: a largest value of 13 gives step ceil(13/6)=3 and range 0..15; 0 or less counts
    // as 1, giving step 1 and range 0..1.
    const double ust = std::max(1.0, enBuyuk);
    const double adim = std::max(1.0, std::ceil(ust / 6));
    eksen->setRange(0, std::ceil(ust / adim) * adim);
    eksen->setTickType(QValueAxis::TicksDynamic);
    eksen->setTickAnchor(0);
    eksen->setTickInterval(adim);
}

} // namespace tornaly::reports
