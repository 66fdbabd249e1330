/*
 * Prepares the database every order test starts from and gives the helpers that build orders on
 * it. SetUp runs the invoice fixture's setup first, points the session at the test database,
 * grants both order rights and a login, then prices the cards and adds a supplier and a dollar
 * rate. kart, yeni and kayitli then build orders through the order functions on that data, and
 * stokMiktari adds stock rows by part code.
 */
#include "OrderFixture.h"

namespace tornaly::test {

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
} // namespace

void OrderTest::SetUp()
{
    InvoiceTest::SetUp();
    ctx.Database1 = db;
    ctx.AktifKullanici.ver_sip = S("Y");
    ctx.AktifKullanici.al_sip = S("Y");
    ctx.AktifKullanici.login = S("ali");
    ctx.UretBKod = S("B042");
    ctx.TedBKod = S("T042");
    addStockCard(S("FILTRE"));
    addStockCard(S("PASPAS"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 100, SAT_FYT_USD = 3, KDV = 20, PAY = 'P', QTY = 4 WHERE STOK_KOD_NO = 'FILTRE'"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 200, KDV = 10, PAY = 'P' WHERE STOK_KOD_NO = 'BALATA'"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 50, KDV = 20, PAY = 'A', QTY = 1 WHERE STOK_KOD_NO = 'PASPAS'"));
    insert(S("CARI"), {{S("CARI_KOD"), S("D001")}, {S("FIRMA_ADI"), S("DİSTRİBÜTÖR A.Ş.")}});
    // The DOVIZ row may already be there, so it is added only when missing; the rate row is added
    // each time, dated at midnight of gun, so a lookup for an order dated gun finds 30.
    if (count(S("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'USD'")) == 0)
        insert(S("DOVIZ"), {{S("DOVIZ_KODU"), S("USD")}, {S("DOVIZ_ADI"), S("USD")}});
    insert(S("KURDEGER"), {{S("DOVIZ_KODU"), S("USD")}, {S("TARIH"), QDateTime(gun, QTime(0, 0))},
                           {S("TLDEGERI_SATIS"), 30.0}});
}

invoicing::SipStok OrderTest::kart(const QString& kod)
{
    const auto k = invoicing::SipStokOku(db, kod);
    // A missing card marks the test failed without stopping it, and the caller gets a default
    // SipStok.
    if (!k)
        ADD_FAILURE() << kod.toStdString();
    return k.value_or(invoicing::SipStok{});
}

invoicing::VerSip OrderTest::yeni(const QString& tur)
{
    invoicing::VerSip s = invoicing::YeniVerSip(ctx, db);
    s.SIPARIS_TRH = gun;
    s.SIPARIS_TURU = tur;
    s.CARI_KODU = S("D001");
    return s;
}

invoicing::VerSip OrderTest::kayitli(const QStringList& kodlar, const QString& tur)
{
    // Each code adds one line through VerSipParcaEkle with whatever quantity and price that
    // function gives; the order is then saved, so the returned copy carries what the save
    // assigned.
    invoicing::VerSip s = yeni(tur);
    for (const QString& k : kodlar)
        invoicing::VerSipParcaEkle(ctx, db, s, kart(k));
    invoicing::VerSipKaydet(ctx, db, s);
    return s;
}

void OrderTest::stokMiktari(const QString& kod, const QString& depo, double miktar)
{
    // The stock number is looked up by part code, so the card must already exist.
    insert(S("STOKMIK"), {{S("STOK_NO"), scalar(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K"), {{S("K"), kod}})},
                          {S("DEPO_KOD"), depo},
                          {S("MIKTAR"), miktar}});
}

} // namespace tornaly::test
