/*
 * Guards the save of a document that may be posted to accounting. BelgeKilitle runs first inside
 * the save's transaction: it locks and reads the record through KayitKilitle, refuses a stored
 * date on or before the lock date, and refuses a posted document unless the request lets its own
 * voucher be rebuilt. BelgeyiYenidenMuhasebele runs after the rows are written and takes the
 * returned BelgeKilidi to rebuild that voucher in the same transaction.
 */
#include "services/BelgeKilidi.h"

#include "company/Kilit.h"
#include "db/Database.h"
#include "guard/IslemReddi.h"
#include "services/MuhasebeEntegre.h"

namespace tornaly {

QString TopluMuhasebeMesaji()
{
    return QStringLiteral("Uyarı: Bu Kayıt Toplu Muhasebeleştirilmiştir.\n"
                          "Muhasebe modülünden fiş kaydını silerek !\n"
                          "belge üzerindeki değişiklikleri saklıyabilirsinz.");
}

QString MuhasebeFisiDegismezMesaji() { return QStringLiteral("İlgili Muhasebe Fişi üzerinde değişiklik yapılamaz!"); }

bool MuhasebelesmisMi(const QVariant& fisNo)
{
    // Invalid, null, zero or negative marks, and values that convert to 0, all count as not
    // posted.
    return fisNo.isValid() && !fisNo.isNull() && fisNo.toDouble() > 0;
}

BelgeKilidi BelgeKilitle(const Db& db, const BelgeKilidiIstegi& istek)
{
    QStringList kolonlar = istek.kolonlar;
    // Adds the voucher and date columns to the read list unless they are already there (compared
    // case-insensitively), so deger can return them.
    for (const QString& c : {istek.fisKolonu, istek.tarihKolonu})
        if (!c.isEmpty() && !kolonlar.contains(c, Qt::CaseInsensitive))
            kolonlar << c;
    BelgeKilidi k;
    static_cast<KilitliKayit&>(k) = KayitKilitle(db, istek.yer, istek.okunanSurum, kolonlar);
    k.belgeTuru = istek.belgeTuru;
    k.belgeNo = istek.belgeNo;
    if (k.mevcut && !istek.tarihKolonu.isEmpty() && istek.kilitTarihi.isValid()) {
        const QDate kayitli = Query::toDate(k.deger(istek.tarihKolonu));
        if (kayitli.isValid() && kayitli <= istek.kilitTarihi)
            throw IslemReddi(TarihKilitliMesaji(), MsgIcon::Warning);
    }
    if (!k.mevcut || istek.fisKolonu.isEmpty())
        return k;
    k.fisNo = k.deger(istek.fisKolonu);
    if (!MuhasebelesmisMi(k.fisNo))
        return k;
    // The mark as stored now, under the lock: a bulk run or another
    // workstation may have posted the document since it was opened.
    if (MuhasebeFisiPaylasilmis(db, istek.belgeTuru, istek.belgeNo, k.fisNo.toDouble()))
        throw IslemReddi(istek.topluMesaji);
    // The shared-voucher check comes first, so a document in a bulk voucher is refused even when
    // rebuilding is allowed. A null belgeTuru is also refused.
    if (istek.kendiFisi != KendiFisi::YenidenYaz || istek.belgeTuru.isNull())
        throw IslemReddi(istek.kendiFisiMesaji, MsgIcon::Warning);
    k.yenidenMuhasebelesir = true;
    return k;
}

void BelgeyiYenidenMuhasebele(const SessionContext& ctx, const Db& db, const BelgeKilidi& kilit, bool iade)
{
    if (!kilit.yenidenMuhasebelesir)
        return;
    MuhasebeEntegreIstegi istek;
    istek.belgeTuru = kilit.belgeTuru;
    istek.iade = iade;
    istek.mevcutFisNo = kilit.fisNo;
    istek.kaynakNo = kilit.belgeNo;
    MuhasebeEntegreIslemIcinde(ctx, db, istek);
}

} // namespace tornaly
