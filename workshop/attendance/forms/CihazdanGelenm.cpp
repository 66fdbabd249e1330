/*
 * Reads the attendance device's file and pairs its readings into work intervals, from a dialog
 * with a start date and two buttons. Both buttons run BtnYENIBILClick, which differ only in the
 * flag passed to CihazDosyasiOku. It runs CihazDosyasiOku and then PdksEsle inside one transaction
 * under a progress window, and shows unreadable or skipped lines afterwards. Any pairing error is
 * re-raised only after the commit and that warning.
 */
#include "workshop/attendance/forms/CihazdanGelenm.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"
#include "workshop/attendance/PdksKayit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {

// Zero gives an empty string; other counts are grouped the Turkish way, e.g. 12345 gives "12.345".
QString pdksSayiMetni(int n) { return n == 0 ? QString() : QLocale(QLocale::Turkish, QLocale::Turkey).toString(n); }

// Lines the import could not convert or skipped are named, at most a screenful of each.
QString pdksSatirListesi(const QString& baslik, const QStringList& satirlar)
{
    // With 25 lines, 20 are listed and then "... ve 5 satır daha". An empty list gives an empty
    // string, which pdksHataMetni then drops.
    constexpr int enFazla = 20;
    QStringList gosterilen = satirlar.mid(0, enFazla);
    if (satirlar.size() > enFazla)
        gosterilen << QStringLiteral("... ve %1 satır daha").arg(satirlar.size() - enFazla);
    return satirlar.isEmpty() ? QString() : baslik + QLatin1Char('\n') + gosterilen.join(QLatin1Char('\n'));
}

QString pdksHataMetni(const PdksDosyaSonucu& r)
{
    QStringList parcalar{
        pdksSatirListesi(QStringLiteral("Dosyada tarihi okunamayan satırlar var; bugünün tarih ve saatiyle yazıldılar:"),
                         r.hataliSatirlar),
        pdksSatirListesi(QStringLiteral("Dosyada kayıt numarası okunamayan satırlar atlandı:"), r.atlananSatirlar)};
    // Dropping the empty parts avoids blank gaps; when both are empty the result is empty and no
    // warning is shown.
    parcalar.removeAll(QString());
    return parcalar.join(QStringLiteral("\n\n"));
}

} // namespace

TFormCihazdanGelenm::TFormCihazdanGelenm(SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormCihazdanGelenm"));
    setWindowTitle(QStringLiteral("Cihazdan Çalışma Saatlerini Okutma"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The start date opens on the server's today.
    DateEditOku = new TTarihEdit(ServerToday(ctx.Database1), this);
    DateEditOku->setObjectName(QStringLiteral("DateEditOku"));
    form->addRow(QStringLiteral("Tarihinden İtibaren Çalışma Bilgilerini Yaz"), DateEditOku);
    lay->addLayout(form);
    BtnYENIBIL = new QPushButton(QStringLiteral("Cihazdan Yeni Bilgileri Oku ve Yaz"), this);
    BtnYENIBIL->setObjectName(QStringLiteral("BtnYENIBIL"));
    BtnTUM = new QPushButton(QStringLiteral("Cihazdan Tüm Bilgileri Oku  ve Yaz"), this);
    BtnTUM->setObjectName(QStringLiteral("BtnTUM"));
    lay->addWidget(BtnYENIBIL);
    lay->addWidget(BtnTUM);
    LabelLSAY = new QLabel(this);
    LabelLSAY->setObjectName(QStringLiteral("LabelLSAY"));
    lay->addWidget(LabelLSAY);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    BitBtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BitBtnKapat->setObjectName(QStringLiteral("BitBtnKapat"));
    BitBtnKapat->setToolTip(QStringLiteral("Alt-F4 Tuşu"));
    alt->addWidget(BitBtnKapat);
    lay->addLayout(alt);
    connect(BtnYENIBIL, &QPushButton::clicked, this, Guarded([this] { BtnYENIBILClick(false); }));
    connect(BtnTUM, &QPushButton::clicked, this, Guarded([this] { BtnYENIBILClick(true); }));
    connect(BitBtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(460, sizeHint().height());
}

void TFormCihazdanGelenm::BtnYENIBILClick(bool tumu)
{
    LabelLSAY->clear();
    const Db& db = m_ctx.Database1;
    // These values are read on the window's thread before the work starts, from the form's own
    // connection.
    const QString yol = PdksDosyaYolu(db);
    const QDateTime simdi = ServerNow(db);
    const QTime mesaiBitis = PdksMesaiBitisi(db);
    const QDate ilkGun = DateEditOku->date();
    // The file is read and paired off the window's thread, on a connection of
    // the work's own, in one transaction: "İptal" in either step writes nothing.
    // A pairing that fails keeps the readings and the groups before it.
    PdksDosyaSonucu r;
    // A pairing failure is held rather than thrown, so the lambda still reaches tx.commit; it is
    // re-raised after the warnings.
    std::exception_ptr eslemeHatasi;
    const bool bitti = IlerlemeyleCalistir(
        this, QStringLiteral("Cihazdan Çalışma Saatleri Okunuyor..."), db.profile(), [&](const Db& own, IsIzleyici& iz) {
            Transaction tx(own);
            r = CihazDosyasiOku(own, yol, tumu, simdi, [&](int n, int satirlar) {
                iz.ilerleme(n, satirlar, pdksSayiMetni(n) + QStringLiteral(". Kayıt Okundu."));
                iz.iptalDenetle();
            });
            // Pairing runs only when at least one line was read.
            if (r.okunanSatir > 0) {
                try {
                    PdksEsle(own, {ilkGun, r.dosyaZamani, mesaiBitis}, [&](int yazilan, int biten, int gruplar) {
                        iz.ilerleme(biten, gruplar, pdksSayiMetni(yazilan) + QStringLiteral(". Kayıt Yazıldı."));
                        iz.iptalDenetle();
                    });
                } catch (const IsIptalEdildi&) {
                    throw;
                } catch (...) {
                    eslemeHatasi = std::current_exception();
                }
            }
            tx.commit();
        });
    // bitti is false when the run was cancelled.
    if (!bitti) {
        ShowInfo(IptalEdildiMetni());
        return;
    }
    m_dosyaZamani = r.dosyaZamani;
    if (const QString uyari = pdksHataMetni(r); !uyari.isEmpty())
        ShowWarning(uyari);
    // The line warnings are shown first, so they are not lost when the pairing error propagates.
    if (eslemeHatasi)
        std::rethrow_exception(eslemeHatasi);
    // The progress window has told the counts; a run that paired says it ended.
    if (r.okunanSatir > 0)
        LabelLSAY->setText(QStringLiteral("İşlem Tamam"));
}

void CihazdanOkutGoster(SessionContext& ctx, QWidget* parent)
{
    TFormCihazdanGelenm f(ctx, parent);
    // Modal; the dialog lives on the stack until it closes.
    RunModal(f);
}

} // namespace tornaly::workshop
