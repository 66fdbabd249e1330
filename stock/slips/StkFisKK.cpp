/*
 * Implements the counter-code gate that stands before guarded stock and work-order operations. A
 * key is made from the dealer code, a fresh six-digit random part, a type letter and the document
 * number. The distributor answers with an eight-digit code derived from the key's text by
 * HMAC-SHA256 under a secret read from the settings. StkFisKarsiKod checks that the secret exists
 * before showing anything, then runs the dialog, which shows the key read only and accepts only
 * when the typed code matches the one computed here. The text written by metin() must stay
 * parsable by coz(), because the OK handler reads the key back from the edit.
 */
#include "stock/slips/StkFisKK.h"
#include "util/Utf8.h"

#include "context/SessionContext.h"
#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "settings/Settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageAuthenticationCode>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {
using text::S;

struct KipMetni {
    int kip;
    const char* baslik;
    const char* aciklama;
};
// Title and prompt for each mode number; a mode not listed keeps the defaults set in the
// constructor.
const KipMetni kipler[] = {
    {20, "Stok Fişi Karşıkod Modülü", "Stok Fişi İçin Distirbütör den Karşı Kodu Alınız"},
    {30, "YP Alış Karşıkod Modülü", "YP Alış İçin Distirbütör den Karşı Kodu Alınız"},
    {40, "İşemri Garanti Fat. Silme Kontrolü", "İşemri Gar.Fat. Silmek için Distirbütör den Karşı Kodu Alınız"},
    {50, "İşemri YP.Garanti Seçme Kontrolü", "İşemri YP.Garanti Seçimi için Distirbütör den Karşı Kodu Alınız"},
    {60, "Araç Fatura Silme Kontrolü", "Araç Fatura Silme için Distirbütör den Karşı Kodu Alınız"},
};
} // namespace

QString AnahtarKodu::metin() const
{
    // The dealer code is trimmed, so stray spaces never reach the hashed text. For example, dealer
    // "AB", random "004217", type 'S' and number 42 give "AB-004217-S-42".
    return bayi.trimmed() + QLatin1Char('-') + rastgele + QLatin1Char('-') + QString(tip) + QLatin1Char('-') +
           QString::number(no);
}

std::optional<AnahtarKodu> AnahtarKodu::coz(const QString& metin)
{
    // The dealer code may itself hold dashes: the last three fields are fixed.
    const QStringList p = metin.trimmed().split(QLatin1Char('-'));
    // Fewer than four fields cannot hold a dealer, a random part, a type and a number.
    if (p.size() < 4)
        return std::nullopt;
    AnahtarKodu a;
    // Everything before the last three fields is the dealer: "AB-12-345678-S-42" splits into five
    // parts, giving dealer "AB-12", random "345678", type "S" and number 42.
    a.bayi = p.mid(0, p.size() - 3).join(QLatin1Char('-'));
    a.rastgele = p.at(p.size() - 3);
    const QString tip = p.at(p.size() - 2);
    bool ok = false;
    a.no = p.last().toLongLong(&ok);
    static const QRegularExpression alti(QStringLiteral("^[0-9]{6}$"));
    // A number that is not an integer, a type that is not exactly one character, or a random part
    // that is not exactly six digits makes the whole key unreadable.
    if (!ok || tip.size() != 1 || !alti.match(a.rastgele).hasMatch())
        return std::nullopt;
    a.tip = tip.at(0);
    return a;
}

AnahtarKodu YeniAnahtarKodu(const QString& bayi, QChar tip, qint64 no)
{
    AnahtarKodu a;
    a.bayi = bayi.trimmed();
    // bounded(1000000) gives 0–999999, padded with leading zeros to six digits so the six-digit
    // check in coz always passes; for example, 4217 becomes "004217".
    a.rastgele = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    a.tip = tip;
    a.no = no;
    return a;
}

QString KarsiKodSirriYokMetni()
{
    return S("Distribütörün karşı kod sırrı tanımlı değil: Kalvesa.ini dosyasının [Distributor] bölümüne "
             "distribütörünüzün verdiği sırrı KarsiKodSirri= satırı olarak yazınız. Sır yazılmadan karşı kod "
             "denetlenemez.");
}

QString KarsiKodHesapla(const AnahtarKodu& anahtar, const QByteArray& sir)
{
    if (sir.isEmpty())
        throw IslemReddi(KarsiKodSirriYokMetni(), MsgIcon::Warning);
    const QByteArray mac =
        QMessageAuthenticationCode::hash(anahtar.metin().toUtf8(), sir, QCryptographicHash::Sha256);
    // Reads the first eight bytes of the 32-byte MAC as one big-endian 64-bit number, keeps its
    // last eight decimal digits and pads them with zeros, so a remainder of 1234 gives "00001234".
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(mac.at(i));
    return QStringLiteral("%1").arg(n % 100000000ULL, 8, 10, QLatin1Char('0'));
}

QByteArray KarsiKodSirri()
{
    const QByteArray sir =
        ReadSetting(QStringLiteral("Kalvesa"), QStringLiteral("Distributor"), QStringLiteral("KarsiKodSirri")).toUtf8();
    if (sir.isEmpty())
        throw IslemReddi(KarsiKodSirriYokMetni(), MsgIcon::Warning);
    return sir;
}

// The dealer code is taken from the session once. The key is generated at the end of construction,
// so each opening of the dialog shows a new random part and needs a new counter code.
TFormStkFisKK::TFormStkFisKK(const SessionContext& ctx, int mode, qint64 no, QChar tip, QWidget* parent)
    : QDialog(parent), tag(mode), StkFisNo(no), StkFisTip(tip), m_bayi(ctx.UretBKod)
{
    setObjectName(QStringLiteral("FormStkFisKK"));
    QString baslik = S("Stok Fişi Karşıkod Modülü");
    QString aciklama = S("İşemri Garanti Fatura Silmek için Distirbütör \r\nden Karşı Kodu Alınız");
    for (const KipMetni& k : kipler)
        if (k.kip == mode) {
            baslik = S(k.baslik);
            aciklama = S(k.aciklama);
        }
    setWindowTitle(baslik);
    auto* lay = new QVBoxLayout(this);
    LblBaslik = new QLabel(aciklama, this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    lay->addWidget(LblBaslik);
    lay->addWidget(new QLabel(S("Anahtar Kodu Okuyunuz"), this));
    EditAnahtar = new QLineEdit(this);
    EditAnahtar->setObjectName(QStringLiteral("EditAnahtar"));
    EditAnahtar->setReadOnly(true);
    lay->addWidget(EditAnahtar);
    lay->addWidget(new QLabel(S("Karşı Kodu Giriniz"), this));
    EditKarsiKod = new QLineEdit(this);
    EditKarsiKod->setObjectName(QStringLiteral("EditKarsiKod"));
    lay->addWidget(EditKarsiKod);
    auto* d = new QHBoxLayout;
    BtnOK = new QPushButton(QStringLiteral("Tamam"), this);
    BtnOK->setObjectName(QStringLiteral("BtnOK"));
    BtnOK->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("İptal"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    d->addStretch();
    d->addWidget(BtnOK);
    d->addWidget(BtnCancel);
    lay->addLayout(d);
    connect(BtnOK, &QPushButton::clicked, this, Guarded(this, &TFormStkFisKK::BtnOKClick));
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    EditAnahtar->setText(YeniAnahtarKodu(m_bayi, StkFisTip, StkFisNo).metin());
}

void TFormStkFisKK::BtnOKClick()
{
    // The key is parsed back from the read-only edit rather than kept in a member. A key that does
    // not parse ends the dialog as rejected instead of offering a retry.
    const auto anahtar = AnahtarKodu::coz(EditAnahtar->text());
    if (!anahtar) {
        ShowError(S("Anahtarda Hata Oluştu Lütfen Yeniden Deneyin!"));
        reject();
        return;
    }
    // Spaces are removed, so "0000 1234" is accepted. A wrongly shaped or wrong code shows an
    // error and leaves the dialog open for another try.
    const QString yazilan = EditKarsiKod->text().remove(QLatin1Char(' ')).trimmed();
    static const QRegularExpression sekiz(QStringLiteral("^[0-9]{8}$"));
    if (!sekiz.match(yazilan).hasMatch()) {
        ShowError(S("Karşı Kod Hatalı Lütfen Yeniden Giriniz!"));
        return;
    }
    // The secret is read again here; if it is gone by now, KarsiKodSirri throws IslemReddi, and
    // the Guarded connection keeps that throw inside the slot.
    if (yazilan != KarsiKodHesapla(*anahtar, KarsiKodSirri())) {
        ShowError(S("Hatalı Karşıkod"));
        return;
    }
    accept();
}

bool StkFisKarsiKod(const SessionContext& ctx, int mode, qint64 no, QChar tip, QWidget* parent)
{
    // Without the shared secret no counter code can be checked: the key is not even shown.
    if (!Guard([] { KarsiKodSirri(); }))
        return false;
    // The dialog lives on the stack for this one run. Only BtnOKClick calls accept(), after a
    // match, so Cancel, closing the window or a bad key all give Rejected.
    TFormStkFisKK f(ctx, mode, no, tip, parent);
    return RunModal(f) == QDialog::Accepted;
}

} // namespace tornaly::stock
