#include "invoicing/orders/SipAlisaAktar.h"

#include "context/SessionContext.h"
#include "invoicing/purchases/Alis.h"
#include "util/Utf8.h"

namespace tornaly::invoicing {

void SiparisiAlisaEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, const QList<SipAktarSatir>& satirlar)
{
    using text::S;
    Query kart(db, S("SELECT ALIS_FYT_TL, KDV FROM STOK WHERE STOK_NO = :N"));
    for (const SipAktarSatir& o : satirlar) {
        if (o.SON_GELEN <= 0)
            continue;
        AlisSatir* hedef = nullptr;
        for (AlisSatir& s : b.satirlar)
            if (s.SIP_NO == o.SIP_NO && s.SIP_SIRA == o.SIRA_NO)
                hedef = &s;
        if (!hedef) {
            AlisSatir s;
            s.SIRANO = b.yeniSiraNo();
            s.SAT_TIP = S("P");
            s.STOK_NO = o.STOK_NO;
            s.STOK_KODU = o.STOK_KODU;
            s.STOK_ADI = o.STOK_ADI;
            s.KDV = o.KDV;
            s.DEPO_KODU = AlisVarsayilanDepo(ctx);
            s.SIP_NO = o.SIP_NO;
            s.SIP_SIRA = o.SIRA_NO;
            kart.bind(S("N"), o.STOK_NO).exec();
            if (kart.next()) {
                s.FIYAT_TL = kart.num(S("ALIS_FYT_TL"));
                s.KDV = kart.num(S("KDV"));
            }
            kart.finish();
            b.satirlar << s;
            hedef = &b.satirlar.last();
        }
        hedef->MIKTAR = o.SON_GELEN;
    }
}

} // namespace tornaly::invoicing
