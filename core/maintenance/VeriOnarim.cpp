/*
 * Shared pieces of the maintenance commands: the result summary, the error texts, running one step
 * or a whole repair under progress, the registries of code columns by area, and the
 * current-account code rename. The registries are function-local static maps keyed first by kind
 * ("cari", "sase") and then by area; what the subsystems declare through CariKodKolonlariTanimla
 * is read again each time CariKodDegistir runs. The rename repeats its checks inside its
 * transaction and updates every declared column that exists in this schema, recording the ones
 * that do not.
 */
#include "maintenance/VeriOnarim.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "util/Utf8.h"

#include <QMap>

namespace tornaly {

using text::S;

// Adds up the row counts of all steps: (A,3), (B,0), (C,5) give 8.
int TOnarimSonucu::toplam() const
{
    int n = 0;
    for (const auto& a : adimlar)
        n += a.second;
    return n;
}

// One line per step, then, only when something was skipped, an empty line, a heading and the
// skipped entries. The result is empty when there are neither steps nor skipped entries.
QString TOnarimSonucu::ozet() const
{
    QStringList satirlar;
    for (const auto& a : adimlar)
        satirlar << S("%1: %2 kayıt").arg(a.first).arg(a.second);
    if (!atlanan.isEmpty()) {
        satirlar << QString() << S("Atlanan adımlar (bu modüller kurulu değil):");
        satirlar << atlanan;
    }
    return satirlar.join(QLatin1Char('\n'));
}

QString OnarimHataMetni(const DbError& e)
{
    // A database held by another workstation gets its own sentence; every other failure shows the
    // driver's text.
    if (e.isBusy())
        return S("Veri tabanı şu anda başka bir bilgisayarda yapılan bir kayıt işlemi tarafından kullanılıyor.\n"
                 "İşlem yapılmadı, hiçbir kayıt değişmedi. Diğer bilgisayarlarda programı kapatıp tekrar deneyiniz.");
    return S("İşlem tamamlanamadı, hiçbir kayıt değişmedi.\nHata : ") + e.text();
}

// The wait cursor lasts for the whole step. Only DbError is converted; any other exception passes
// through unchanged.
void OnarimAdimi(const std::function<void()>& adim)
{
    WaitCursor wait;
    try {
        adim();
    } catch (const DbError& e) {
        throw IslemReddi(OnarimHataMetni(e));
    }
}

// The repair gets the progress runner's own connection, not `db`. A false answer from
// IlerlemeyleCalistir is taken as cancellation, and the caller is told so. `sonuc` is filled by
// reference and returned only when the run finished.
std::optional<TOnarimSonucu> OnarimIlerlemeyle(QWidget* parent, const QString& baslik, const Db& db,
                                               const std::function<TOnarimSonucu(const Db&, IsIzleyici&)>& onarim)
{
    TOnarimSonucu sonuc;
    if (!IlerlemeyleCalistir(parent, baslik, db.profile(), [&](const Db& own, IsIzleyici& iz) {
            Transaction tx(own);
            sonuc = onarim(own, iz);
            // The last step: the work is done and not stored yet.
            iz.ilerleme(1, 1, QStringLiteral("Kaydediliyor..."));
            iz.iptalDenetle();
            tx.commit();
        })) {
        ShowInfo(IptalEdildiMetni());
        return std::nullopt;
    }
    return sonuc;
}

namespace {
// The declared columns per kind of code ("cari", "sase"), area by area.
QMap<QString, QList<TKodKolonu>>& kodKolonlari(const char* tur)
{
    // Created on first use. Indexing with [] adds an empty area map for a kind not seen before.
    static QMap<QString, QMap<QString, QList<TKodKolonu>>> k;
    return k[QLatin1String(tur)];
}

QList<TKodKolonu> tumKolonlar(const char* tur)
{
    QList<TKodKolonu> hepsi;
    // QMap iterates in key order, so the columns come area by area in the sorted order of the area
    // names, not in the order the areas were declared.
    for (const QList<TKodKolonu>& k : std::as_const(kodKolonlari(tur)))
        hepsi << k;
    return hepsi;
}
} // namespace

void CariKodKolonlariTanimla(const QString& alan, const QList<TKodKolonu>& kolonlar)
{
    // insert replaces a list already declared for the same area.
    kodKolonlari("cari").insert(alan, kolonlar);
}

QList<TKodKolonu> CariKodKolonlari()
{
    return tumKolonlar("cari");
}

void SaseKolonlariTanimla(const QString& alan, const QList<TKodKolonu>& kolonlar)
{
    kodKolonlari("sase").insert(alan, kolonlar);
}

QList<TKodKolonu> SaseKolonlari()
{
    return tumKolonlar("sase");
}

QPair<QString, QString> CariBul(const Db& db, const QString& kod)
{
    // An empty code or a database without the CARI table gives an empty pair, which every caller
    // here reads as "not found".
    if (kod.isEmpty() || !db.dialect().tableExists(db, S("CARI")))
        return {};
    Query q(db, S("SELECT CARI_KOD,FIRMA_ADI FROM CARI WHERE CARI_KOD=:CARI_KOD"));
    q.bind(S("CARI_KOD"), kod).exec();
    if (!q.next())
        return {};
    return {q.str(S("CARI_KOD")), q.str(S("FIRMA_ADI"))};
}

TCariKodDegisimi CariKodDegisimKontrol(const Db& db, const QString& eski, const QString& yeni)
{
    TCariKodDegisimi d;
    // Only an all-blank code is refused here; the codes are not trimmed before the lookups below.
    if (eski.trimmed().isEmpty() || yeni.trimmed().isEmpty()) {
        d.hata = S("Cari kodlar Boş Olamaz!");
        return d;
    }
    if (CariBul(db, eski).first.isEmpty()) {
        d.hata = S("Değiştirilmek İstenen Cari kod Bulunamadı!");
        d.odak = TCariKodDegisimi::Odak::Eski;
        return d;
    }
    // A new code already in use sets the focus on the new field; with no refusal, hata stays empty
    // and odak stays Yok.
    if (!CariBul(db, yeni).first.isEmpty()) {
        d.hata = S("Yeni Verilen Kod Kullanımda, Lütfen Kullanılmayan Bir kod Veriniz!");
        d.odak = TCariKodDegisimi::Odak::Yeni;
    }
    return d;
}

TCariKodDegisimi CariKodDegistir(const Db& db, const QString& eski, const QString& yeni,
                                 const std::function<void(const QString&)>& adimBitti)
{
    TCariKodDegisimi d;
    Transaction tr(db);
    // Checked again inside the transaction: the new code may have been taken
    // since the question was asked.
    d = CariKodDegisimKontrol(db, eski, yeni);
    if (!d.hata.isEmpty())
        return d;
    // The same two named values are bound to every statement: the old code in the WHERE, the new
    // one in the SET.
    const QVariantMap b{{S("ECARI_KOD"), eski}, {S("YCARI_KOD"), yeni}};
    for (const TKodKolonu& k : CariKodKolonlari()) {
        const QString tablo = S(k.tablo), kolon = S(k.kolon), adim = tablo + QLatin1Char('.') + kolon;
        if (!db.dialect().tableExists(db, tablo)) {
            d.sonuc.atlanan << S("%1: tablo bu veri tabanında yok").arg(adim);
            continue;
        }
        if (!db.dialect().columnExists(db, tablo, kolon)) {
            d.sonuc.atlanan << S("%1: kolon bu veri tabanında yok").arg(adim);
            continue;
        }
        QString sql = S("UPDATE %1 SET %2=:YCARI_KOD").arg(tablo, kolon);
        // On the CARI table, AKTARILDI is reset to 0 as well, when that column exists.
        if (tablo == QLatin1String("CARI") && db.dialect().columnExists(db, tablo, S("AKTARILDI")))
            sql += S(", AKTARILDI=0");
        sql += S(" WHERE %1=:ECARI_KOD").arg(kolon);
        // The condition is wrapped in parentheses, so an OR inside it cannot widen the match
        // beyond rows holding the old code.
        if (k.kosul)
            sql += S(" AND (%1)").arg(QLatin1String(k.kosul));
        // The number of rows that db.exec reports is kept per table.column step.
        d.sonuc.adimlar.append({adim, db.exec(sql, b)});
        // Runs inside the transaction after each column; an exception from it leaves the commit
        // below unreached.
        if (adimBitti)
            adimBitti(adim);
    }
    tr.commit();
    return d;
}

} // namespace tornaly
