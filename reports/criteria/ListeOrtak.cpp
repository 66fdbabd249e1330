/*
 * Helpers that the list reports share: lines printed under each master row, the personnel row of a
 * criteria form, whole-number parsing, the model look-up, the code a look-up combo stands on, and
 * handing a list's rows to label printing or the SMS form. Sub-detail rows are read by one grouped
 * statement and matched to their master through the key text Anahtar builds, so both sides of the
 * match must give the same text.
 */
#include "reports/criteria/ListeOrtak.h"

#include "accounts/cards/brcari2.h"
#include "aftersales/sms/SmsForm.h"
#include "connection/DonPara.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "personnel/PersonBr.h"
#include "context/SessionContext.h"
#include "report/horLabelsr1.h"
#include "sql/SqlHelpers.h"

#include "report/ReportModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <memory>
#include <QPushButton>
#include <QFormLayout>

namespace tornaly::reports {

namespace {
QString Anahtar(const QVariant& v)
{
    // Order and claim numbers are whole numbers kept as doubles.
    return v.typeId() == QMetaType::QString ? v.toString() : QString::number(v.toDouble(), 'f', 0);
}
} // namespace

void AltSatirlarEkle(report::Report& r, const Db& db, const QString& ad, const QString& sql, const QVariantMap& binds,
                     const QString& satirAnahtari, const QString& ustAnahtar, const QString& baslik,
                     std::initializer_list<AltKolon> kolonlar)
{
    // The field names are gathered first because GroupedRows needs every column it must read
    // before the layout below is built.
    QStringList alanlar;
    for (const AltKolon& k : kolonlar)
        alanlar << QString::fromLatin1(k.alan);
    report::SubDetail d;
    d.name = ad;
    d.detail.name = ad;
    // One read for all master rows, ahead of the layout where the print can.
    d.source = report::GroupedRows(db, sql, binds, alanlar, satirAnahtari, ustAnahtar, &Anahtar);
    d.readAhead = true;
    // With a caption the column headings move 4.4 down under it; the header is that offset plus
    // 4.6 for one heading row, so 9.0 with a caption and 4.6 without.
    double y = 0;
    if (!baslik.isEmpty()) {
        d.header.add(report::Bold(report::Label(6, 0, 60, 4.2, baslik)));
        y = 4.4;
    }
    d.header.height = y + 4.6;
    d.detail.height = 4.2;
    for (const AltKolon& c : kolonlar) {
        // Any format text (kParaKolonu or another) right-aligns the column as a number, and only
        // an empty format aligns left; the first character is read, so `bicim` must not be null.
        const Qt::Alignment hiza = *c.bicim ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        d.header.add(report::Bold(report::Label(c.x, y, c.w, 4.2, QString::fromUtf8(c.baslik), hiza)));
        d.detail.add(report::Field(c.x, 0, c.w, 4.2, QString::fromLatin1(c.alan), KolonBicimi(c.bicim), hiza));
    }
    d.footer.height = 2;
    r.subDetails.append(d);
}

QLineEdit* PersonelAlani(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env)
{
    auto* edit = new QLineEdit(dlg);
    edit->setObjectName(QStringLiteral("EditPer"));
    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    auto* sec = KomutDugmesi(dlg, "BtnPerSec", QStringLiteral("Personel Seç"));
    row->addWidget(sec);
    form->addRow(QStringLiteral("Personel"), row);
    // env is captured by value; without a session the button does nothing, and a cancelled pick
    // (an empty code) leaves the typed code as it was.
    QObject::connect(sec, &QPushButton::clicked, dlg, Guarded([dlg, edit, env] {
                         if (!env.ctx)
                             return;
                         const QString kod = PersonelSecKodu(*env.ctx, dlg);
                         if (!kod.isEmpty())
                             edit->setText(kod);
                     }));
    return edit;
}

QVariant SiraNo(const report::RenderContext& c) { return c.rowNumber(); }

bool TamSayiOku(const QString& text, const QString& alan, int* out, QString* hata, int bos)
{
    // Blanks are trimmed first, so "  12 " reads 12; "12a" or "1.5" fails with the field named in
    // the message, and `out` is left untouched on failure.
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *out = bos;
        return true;
    }
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) {
        *hata = QStringLiteral("%1 tam sayı olmalıdır: %2").arg(alan, t);
        return false;
    }
    *out = v;
    return true;
}

QComboBox* AnaModelKutusu(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, const QString& caption,
                          const QString& name)
{
    return KodKutusuSatiri(dlg, form, env, caption, name,
                     QStringLiteral("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY MODEL_KOD"));
}

QString KutuKodu(const QComboBox* box)
{
    // findText must match the shown text exactly, e.g. "A1 - X", giving its code "A1"; text
    // matching no item is returned trimmed as typed, so a typed "A1" also gives "A1".
    const int i = box->findText(box->currentText());
    if (i >= 0)
        return box->itemData(i).toString();
    return box->currentText().trimmed();
}

void EtiketDokum(const ReportMenuEnv& env, const QString& sql, const QVariantMap& binds, QWidget* parent)
{
    // env.ctx is used unchecked, so this needs a menu with a session.
    report::AdresEtiketDokum(env.ctx->Database1, report::QuerySource(env.ctx->Database1, sql, binds), parent);
}

void SmsListesi(const ReportMenuEnv& env, const QString& sql, const QVariantMap& binds, const QString& adAlani,
                const QStringList& telefonAlanlari, QWidget* parent)
{
    // All rows are read before the SMS form opens; each person gets one phone per field of
    // `telefonAlanlari`, in that order, blank ones included.
    Query q(env.ctx->Database1, sql);
    q.bindAll(binds).exec();
    QList<aftersales::SmsKisi> kisiler;
    while (q.next()) {
        aftersales::SmsKisi k{q.str(adAlani), {}};
        for (const QString& t : telefonAlanlari)
            k.telefonlar << q.str(t);
        kisiler << k;
    }
    aftersales::SmsNumaraYukle(*env.ctx, kisiler, parent);
}

QString CariSec2Kodu(SessionContext& ctx, QWidget* parent) { return accounts::CariSec2(ctx, 0, parent); }

QString PersonelSecKodu(SessionContext& ctx, QWidget* parent)
{
    TDonPara p;
    // The picker hands its result back through the TDonPara; only its code text is returned.
    PersonelSec(ctx, 0, p, parent);
    return p.KodStr;
}

} // namespace tornaly::reports
