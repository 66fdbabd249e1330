#include "guard/SatirKontrol.h"

#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace tornaly {

namespace {

QString satirAdi(int sira, const QString& kod)
{
    if (sira <= 0)
        return {};
    return kod.trimmed().isEmpty() ? QStringLiteral("%1. satırın ").arg(sira)
                                   : QStringLiteral("%1. satırın (%2) ").arg(sira).arg(kod.trimmed());
}

struct KartTablosu {
    const char* tablo;
    const char* kolon;
    const char* ad;
};

KartTablosu kartTablosu(KartTuru tur)
{
    switch (tur) {
    case KartTuru::Cari: return {"CARI", "CARI_KOD", "Cari kart"};
    case KartTuru::Stok: return {"STOK", "STOK_NO", "Stok kartı"};
    case KartTuru::Kasa: return {"KASA", "KASAKOD", "Kasa kartı"};
    case KartTuru::BankaHesabi: return {"BANKAYR", "BANKA_KOD", "Banka hesabı"};
    case KartTuru::Banka: return {"BANKA", "BANKA_KOD", "Banka kartı"};
    case KartTuru::Arac: return {"ARAC", "SASE_NO", "Araç kartı"};
    case KartTuru::Model: return {"MODEL", "ARC_MODEL_KODU", "Model kartı"};
    case KartTuru::Personel: return {"ISCIUSTA", "ISCI_KOD", "Personel kartı"};
    }
    return {"", "", ""};
}

bool bosKod(const KartAnahtari& k)
{
    if (k.tur == KartTuru::Stok)
        return !(k.kod.toDouble() > 0);
    return k.kod.toString().trimmed().isEmpty();
}

} // namespace

void TutarKontrol(double tutar, const QString& alan, int sira, const QString& kod, TutarIsareti isaret)
{
    // The field's name is made only for a refusal: every line's amounts pass here on each save.
    const auto ad = [&] {
        const QString satir = satirAdi(sira, kod);
        return satir.isEmpty() ? alan : satir + alan;
    };
    if (!std::isfinite(tutar))
        throw IslemReddi(QStringLiteral("%1 bir sayı olmalıdır !").arg(ad()), MsgIcon::Warning);
    if (tutar < 0)
        throw IslemReddi(QStringLiteral("%1 sıfırdan küçük olamaz !").arg(ad()), MsgIcon::Warning);
    // What shows as 0,00 is no payment either.
    if (isaret == TutarIsareti::Pozitif && tutar < 0.005)
        throw IslemReddi(QStringLiteral("%1 sıfırdan büyük olmalıdır !").arg(ad()), MsgIcon::Warning);
    if (tutar > EnBuyukTutar)
        throw IslemReddi(QStringLiteral("%1 en çok %2 olabilir !").arg(ad(), FormatMoney(EnBuyukTutar, MoneyDisplayFormat())),
                         MsgIcon::Warning);
}

QString CalismaDonemiMetni()
{
    return QStringLiteral("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız");
}

bool CalismaDonemiIcinde(const SessionContext& ctx, const QDate& tarih)
{
    return tarih.isValid() && !(ctx.DonemBasTarih.isValid() && tarih < ctx.DonemBasTarih) &&
           !(ctx.DonemBitTarih.isValid() && tarih > ctx.DonemBitTarih);
}

void CalismaDonemiKontrol(const SessionContext& ctx, const QDate& tarih)
{
    if (!CalismaDonemiIcinde(ctx, tarih))
        throw IslemReddi(CalismaDonemiMetni(), MsgIcon::Warning);
}

QString KartYokMetni(const KartAnahtari& k)
{
    QString kod = k.gosterilen.trimmed();
    if (kod.isEmpty())
        kod = k.tur == KartTuru::Stok ? QString::number(k.kod.toDouble(), 'f', 0) : k.kod.toString().trimmed();
    if (k.tur == KartTuru::BankaHesabi)
        kod += QStringLiteral(" / ") + k.hesapNo.trimmed();
    return QStringLiteral("%1 bulunamadı: %2").arg(QString::fromUtf8(kartTablosu(k.tur).ad), kod);
}

namespace {

// A key-share lock lets other saves name the same card at once and keeps
// a delete waiting; SQLite's write transaction holds the whole file.
QString kilitMetni(Backend backend)
{
    return backend == Backend::PostgreSQL ? QStringLiteral(" FOR KEY SHARE") : QString();
}

// The statement of one card of a kind, with the lock or without: made once
// (a save checks each of its cards so on SQLite).
const QString& kartMetni(KartTuru tur, Backend backend)
{
    constexpr int turler = int(KartTuru::Personel) + 1;
    static const auto metinler = [] {
        std::array<std::array<QString, 2>, turler> m;
        for (int tur = 0; tur < turler; ++tur)
            for (const Backend b : {Backend::SQLite, Backend::PostgreSQL}) {
                const KartTablosu t = kartTablosu(KartTuru(tur));
                QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE %2=:K").arg(QLatin1String(t.tablo), QLatin1String(t.kolon));
                if (KartTuru(tur) == KartTuru::BankaHesabi)
                    sql += QStringLiteral(" AND HESAP_NO=:H");
                m[size_t(tur)][b == Backend::PostgreSQL] = sql + kilitMetni(b);
            }
        return m;
    }();
    return metinler[size_t(tur)][backend == Backend::PostgreSQL];
}

// One card checked by itself (a bank account's two-part key, and the long
// way that names the first card missing). Its values bound by place: :K, then :H.
void kartVar(const Db& db, const KartAnahtari& k)
{
    Query q(db, kartMetni(k.tur, db.backend()));
    q.bindAt(0, k.tur == KartTuru::Stok ? QVariant(k.kod.toDouble()) : QVariant(k.kod.toString().trimmed()));
    if (k.tur == KartTuru::BankaHesabi)
        q.bindAt(1, k.hesapNo.trimmed());
    q.exec();
    if (!q.next())
        throw IslemReddi(KartYokMetni(k), MsgIcon::Warning);
}

// The cards of one kind asked in one statement, sent ahead: on PostgreSQL
// every kind's answer comes in one round trip.
struct KartSorusu {
    KartTuru tur;
    QList<const KartAnahtari*> kartlar;
    std::unique_ptr<Query> sorgu;
};

} // namespace

void KartlarVar(const Db& db, const QList<KartAnahtari>& kartlar)
{
    const QString kilit = kilitMetni(db.backend());
    // SQLite answers each card at once: one statement per card costs it no more.
    const bool tekTek = db.backend() != Backend::PostgreSQL;
    QSet<QString> bakilan;
    QList<const KartAnahtari*> sirayla;
    std::vector<KartSorusu> sorular;
    for (const KartAnahtari& k : kartlar) {
        const QString anahtar = QString::number(int(k.tur)) + QLatin1Char('|') + k.kod.toString() + QLatin1Char('|') + k.hesapNo;
        if (bosKod(k) || bakilan.contains(anahtar))
            continue;
        bakilan.insert(anahtar);
        sirayla << &k;
        if (tekTek || k.tur == KartTuru::BankaHesabi)
            continue;
        // A statement holds a few hundred cards at most.
        auto it = std::find_if(sorular.begin(), sorular.end(),
                               [&](const KartSorusu& s) { return s.tur == k.tur && s.kartlar.size() < 500; });
        if (it == sorular.end())
            it = sorular.insert(sorular.end(), KartSorusu{k.tur, {}, {}});
        it->kartlar << &k;
    }
    // Each kind's cards in one statement; the rows found are the cards held.
    using VT = Dialect::ValueType;
    for (KartSorusu& s : sorular) {
        const KartTablosu t = kartTablosu(s.tur);
        const VT tip = s.tur == KartTuru::Stok ? VT::Real : VT::Text;
        QVariantList degerler;
        for (const KartAnahtari* k : std::as_const(s.kartlar))
            degerler << (tip == VT::Real ? QVariant(k->kod.toDouble()) : QVariant(k->kod.toString().trimmed()));
        s.sorgu = std::make_unique<Query>(
            db, QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(QLatin1String(t.kolon), QLatin1String(t.tablo)) +
                    db.dialect().oneOf(QLatin1String(t.kolon), QStringLiteral("K"), int(degerler.size()), tip) + kilit);
        db.dialect().bindOneOf(*s.sorgu, QStringLiteral("K"), degerler, tip);
        s.sorgu->execAhead();
    }
    bool hepsi = true;
    for (KartSorusu& s : sorular) {
        QSet<QString> metinler;
        QSet<double> sayilar;
        while (s.sorgu->next()) {
            if (s.tur == KartTuru::Stok)
                sayilar.insert(s.sorgu->value(0).toDouble());
            else
                metinler.insert(s.sorgu->value(0).toString());
        }
        s.sorgu->finish();
        for (const KartAnahtari* k : std::as_const(s.kartlar))
            hepsi = hepsi && (s.tur == KartTuru::Stok ? sayilar.contains(k->kod.toDouble())
                                                       : metinler.contains(k->kod.toString().trimmed()));
    }
    // A card not found among them (or found under another spelling the
    // engine takes as equal) is looked at alone, in the order named: the
    // first one missing is the one refused.
    for (const KartAnahtari* k : std::as_const(sirayla))
        if (tekTek || k->tur == KartTuru::BankaHesabi || !hepsi)
            kartVar(db, *k);
}

} // namespace tornaly
