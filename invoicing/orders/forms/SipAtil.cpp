/*
 * Opens a dialog that compares one supplier order's parts in two grids: the upper grid shows the
 * centre's stock statement for each ordered part, and the lower grid shows the idle stock that
 * other dealers offer. The constructor fills the idle grid once from AtilStokHavuzu and then calls
 * Yenile, which fills the central grid. Only Yenile re-reads anything, so the "Yenile" button
 * refreshes the central rows and leaves the idle rows as they were first read. Printing uses the
 * idle rows held in m_atil. SipAtilKarsilastir is the entry point: it refuses when there is no
 * central connection, runs SipAtilHazirla, and then shows the dialog modally on that connection.
 */
#include "invoicing/orders/forms/SipAtil.h"

#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/orders/SiparisBaski.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/forms/SiparisTablo.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "services/CentralServices.h"
#include "util/Utf8.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

using text::S;

// The dialog holds ctx by reference, so the caller's context must outlive it; SipAtilKarsilastir
// keeps both the context and the connection alive until the modal run returns.
TFormSipVerAtil::TFormSipVerAtil(const SessionContext& ctx, const Db& central, double siparisNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_central(central), m_siparisNo(siparisNo)
{
    setObjectName(S("FormSipVerAtil"));
    setWindowTitle(S("Sipariş/Atıl Stok/Merkez Stok Karşılaştırması"));
    auto* v = new QVBoxLayout(this);
    auto* gm = new QGroupBox(S(" MERKEZ MEVCUT DURUMU "), this);
    auto* vm = new QVBoxLayout(gm);
    GridMerkez = SiparisTablosu(gm, "GridMerkez",
                                {S("Parça Kod"), S("Parça Adı"), S("Sip.Miktar"), S("Depo"), S("MERKEZ STOK DURUM"),
                                 S("Merkez Gün.Trh"), S("Org.")});
    vm->addWidget(GridMerkez);
    auto* ga = new QGroupBox(S(" ATIL STOK HAVUZU "), this);
    auto* va = new QVBoxLayout(ga);
    GridAtil = SiparisTablosu(ga, "GridAtil",
                              {S("Parça Kod"), S("Parça Adı"), S("Sip.Miktar"), S("ATIL MİKTAR"), S("Bayi Kod"),
                               S("Bayi Adı"), S("Güncel Tarihi")});
    va->addWidget(GridAtil);
    // Both grids sort when a heading is clicked, which is why Yenile calls SiralamayiBirak on
    // GridMerkez before it writes the new rows.
    SiralanabilirYap(GridMerkez);
    SiralanabilirYap(GridAtil);
    v->addWidget(gm, 1);
    v->addWidget(ga, 1);
    v->addWidget(new QLabel(S("Dikkat:1- \"MERKEZ STOK DURUMU\" Mevcut bilgisi Sipariş miktarı ile bağlantılı değildir."),
                            this));
    v->addWidget(new QLabel(
        S("2- Lütfen \"Güncelenme Tarihi\" bilgilerine dikkat ediniz.Tarih eski ise bilgiler eski olabilir"), this));
    auto* h = new QHBoxLayout;
    BtnYenile = KomutDugmesi(this, h, "BtnYenile", S("Yenile"));
    BtnYazdir = KomutDugmesi(this, h, "BtnYazdir", S("&Yazdır"));
    h->addStretch(1);
    BtnKapat = KomutDugmesi(this, h, "BtnKapat", S("&Kapat"));
    v->addLayout(h);
    connect(BtnYenile, &QPushButton::clicked, this, Guarded(this, &TFormSipVerAtil::Yenile));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormSipVerAtil::BtnYazdirClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(1000, 650);

    // The idle pool is read only here, so m_atil and GridAtil keep what was read when the dialog
    // opened, however often Yenile runs.
    m_atil = AtilStokHavuzu(m_ctx, m_central);
    GridAtil->setRowCount(int(m_atil.size()));
    for (int r = 0; r < m_atil.size(); ++r) {
        const AtilStokSatir& a = m_atil.at(r);
        SiparisHucre(GridAtil, r, 0, a.STOK_KOD);
        SiparisHucre(GridAtil, r, 1, a.ADI);
        SiparisHucre(GridAtil, r, 2, a.SIP);
        SiparisHucre(GridAtil, r, 3, a.MIKTAR);
        SiparisHucre(GridAtil, r, 4, a.SER_KOD);
        SiparisHucre(GridAtil, r, 5, a.SER_ADI2);
        SiparisHucre(GridAtil, r, 6, a.UPTRH.date());
    }
    // The central grid is filled after the idle grid; the idle columns are fitted afterwards, once
    // the first refresh is done.
    Yenile();
    SiparisSutunlariSigdir(GridAtil);
}

void TFormSipVerAtil::Yenile()
{
    SiralamayiBirak(GridMerkez);
    // The rows for m_siparisNo replace m_merkez entirely; an empty result leaves the grid with
    // zero rows.
    m_merkez = SP_GET_STOKMIK_MULTI(m_ctx, m_central, 1, m_siparisNo);
    GridMerkez->setRowCount(int(m_merkez.size()));
    for (int r = 0; r < m_merkez.size(); ++r) {
        const MerkezStokDurum& d = m_merkez.at(r);
        SiparisHucre(GridMerkez, r, 0, d.STOK_KOD);
        SiparisHucre(GridMerkez, r, 1, d.ADI);
        SiparisHucre(GridMerkez, r, 2, d.SIP);
        SiparisHucre(GridMerkez, r, 3, d.DEPO);
        SiparisHucre(GridMerkez, r, 4, d.ACIKLAMA);
        // The central grid shows the update time down to the minute, while the idle grid shows
        // only the day.
        SiparisHucre(GridMerkez, r, 5, d.UPTRH.toString(S("dd.MM.yyyy hh:mm")));
        SiparisHucre(GridMerkez, r, 6, d.ORG_TIP);
    }
    SiparisSutunlariSigdir(GridMerkez);
}

// The report lists the rows in the order they arrive. The five column widths add up to
// 40+75+25+25+25 = 190, the same width as the centred title label, so the title spans the table.
report::Report AtilStokRaporu(const QList<AtilStokSatir>& satirlar)
{
    using namespace report;
    Report r;
    r.name = S("AtilStokYaz");
    r.title = S("Sipariş / Atıl Stok Karşılaştırma Listesi");
    QVector<QVector<QVariant>> satir;
    for (const AtilStokSatir& a : satirlar)
        satir.append({a.STOK_KOD, a.ADI, a.SER_KOD, a.SIP, a.MIKTAR});
    r.source = RecordsSource({S("STOK_KOD"), S("ADI"), S("SER_KOD"), S("SIP"), S("MIKTAR")}, satir);
    r.titleBand.height = 9;
    r.titleBand.add(Sized(Bold(Label(0, 0, 190, 8, r.title, Qt::AlignHCenter | Qt::AlignVCenter)), 12));
    r.columnHeader.height = 6;
    r.detail.height = 4.5;
    SiparisKolonlari(r.columnHeader, r.detail,
                     {{"Y.Parça Kod", "STOK_KOD", 40, ""},
                      {"Y.Parça Adı", "ADI", 75, ""},
                      {"Bayi Kod", "SER_KOD", 25, ""},
                      {"Sip.Mik", "SIP", 25, ",0.##"},
                      {"Atıl Mik", "MIKTAR", 25, ",0.##"}});
    return r;
}

void TFormSipVerAtil::BtnYazdirClick()
{
    // The printout comes from m_atil, so it follows the order in which the rows were read, not any
    // sort applied by clicking a grid heading.
    report::OutputDocument(report::Render(AtilStokRaporu(m_atil)), report::OutputPreview);
}

void SipAtilKarsilastir(const SessionContext& ctx, const VerSip& s, QWidget* parent)
{
    // The check comes before any preparation, so a failed connection leaves nothing half prepared.
    if (!MerkezBaglan(ctx))
        throw IslemReddi(S("Merkez Bağlantısı Kurulamadı!"), MsgIcon::Warning);
    const Db central = MerkezBaglantisi(ctx);
    // The preparation runs before the dialog is built, so it precedes both the idle read and the
    // first Yenile.
    SipAtilHazirla(ctx, central, s);
    TFormSipVerAtil f(ctx, central, s.SIPARIS_NO, parent);
    RunModal(f);
}

} // namespace tornaly::invoicing
