/*
 * Windows and menu commands for the stock repairs, all working on ctx.Database1.
 * TFormStokMiktarGuncelle asks for confirmation, runs BelgeHareketleriniDuzenle under
 * OnarimIlerlemeyle and shows the summary it returns. TFormStkMikUyaman lists the per-depot
 * mismatches from StokMiktariUyusmayanlar in a grid, keeps those rows in m_satirlar and prints the
 * same rows as a list report. The free command functions follow one pattern: ask for a Yes
 * (StokYeniKodlariKomutu asks nothing), run one repair under the progress window, then show the
 * done text and the summary through sonucGoster. Button slots that do work go through Guarded,
 * while Close goes straight to accept.
 */
#include "stock/maintenance/OnarimFormlari.h"
#include "controls/Siralama.h"
#include "util/Utf8.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "maintenance/OnarimUyarisi.h"
#include "stock/ledger/Maliyet.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "money/Money.h"
#include "report/ListReport.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::stock {

using text::S;

TFormStokMiktarGuncelle::TFormStokMiktarGuncelle(SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(S("FormStokMiktarGuncelle"));
    setWindowTitle(S("Belge Hareketlerini Düzenle"));
    auto* lay = new QVBoxLayout(this);
    // The warning is the first widget, so it sits above the result label and the buttons.
    lay->addWidget(OnarimUyarisi(S("Lütfen Bu Bölümü Kullanmadan Önce Diğer Bilgisayarlarda Kalvesaun Kapalı Olduğuna Emin "
                           "Olun. Ve Yedek Alın."),
                         this));
    LblSonuc = new QLabel(this);
    LblSonuc->setObjectName(S("LblSonuc"));
    LblSonuc->setWordWrap(true);
    // A stretch factor of 1 lets the result label take the spare height, so a long summary stays
    // readable.
    lay->addWidget(LblSonuc, 1);
    BtnDuzenle = new QPushButton(S("Belge Hareketlerini Düzenle"), this);
    BtnDuzenle->setObjectName(S("BtnDuzenle"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(S("BtnKapat"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtnDuzenle);
    b->addWidget(BtnKapat);
    lay->addLayout(b);
    resize(520, 300);
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnDuzenleClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
}

void TFormStokMiktarGuncelle::BtnDuzenleClick()
{
    // Any answer other than Yes, Cancel included, returns before any work starts.
    if (AskYesNoCancel(S("Belge Hareketleri Güncellensin mi?")) != MsgYes)
        return;
    // The lambda ignores its IsIzleyici, so this repair reports no progress of its own. An empty
    // result leaves the label unchanged and shows no success message from here.
    const std::optional<TOnarimSonucu> sonuc = OnarimIlerlemeyle(
        this, S("Belge Hareketleri Güncelleniyor..."), m_db,
        [](const Db& own, IsIzleyici&) { return BelgeHareketleriniDuzenle(own); });
    if (!sonuc)
        return;
    // The summary goes both into the label, where it stays after the box is closed, and into the
    // information box.
    LblSonuc->setText(sonuc->ozet());
    Messages().show(MsgIcon::Information, S("Belge Hareketleriniz Güncellendi.") + S("\n\n") + sonuc->ozet(), MsgOk,
                    MsgOk, {});
}

void ShowStokMiktarGuncelleForm(SessionContext& ctx, QWidget* parent)
{
    // The dialog lives on the stack only for the duration of the modal run. Tests replace the
    // runner through SetModalRunner.
    TFormStokMiktarGuncelle f(ctx, parent);
    RunModal(f);
}

TFormStkMikUyaman::TFormStkMikUyaman(SessionContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormStkMikUyaman"));
    setWindowTitle(S("Miktarı, Depo Hareket Miktarı İle Uyuşmayan Ürünler"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(S("Sayım Deposu"), this));
    LookupDepo = new QComboBox(this);
    LookupDepo->setObjectName(S("LookupDepo"));
    LookupDepo->setMinimumWidth(220);
    // Each item's text is "code - name", or the code alone when the name is empty, and its data is
    // always the code. For example ("7", "Sayım Deposu") gives the text "7 - Sayım Deposu" and the
    // data "7".
    for (const auto& d : SayimDepolari(m_db))
        LookupDepo->addItem(d.second.isEmpty() ? d.first : d.first + S(" - ") + d.second, d.first);
    ust->addWidget(LookupDepo);
    ust->addStretch();
    lay->addLayout(ust);
    LblBilgi = new QLabel(this);
    LblBilgi->setObjectName(S("LblBilgi"));
    LblBilgi->setWordWrap(true);
    lay->addWidget(LblBilgi);
    // There are five columns. The last holds STOK_NO and is filled from the row's number.
    Grid = new QTableWidget(0, 5, this);
    Grid->setObjectName(S("Grid"));
    Grid->setHorizontalHeaderLabels({S("Stok Kod No"), S("Stok Adı"), S("D.Hrk.Miktarı"), S("Miktarı"), S("Stok No")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    SiralanabilirYap(Grid);
    lay->addWidget(Grid, 1);
    BtnListe = new QPushButton(S("Liste Dökümü"), this);
    BtnListe->setObjectName(S("BtnListe"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(S("BtnKapat"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BtnListe);
    b->addWidget(BtnKapat);
    lay->addLayout(b);
    resize(760, 480);
    // This is connected after the items are added, so filling the combo does not trigger a
    // refresh. Selecting the service depot below does trigger one when it changes the index.
    connect(LookupDepo, &QComboBox::currentIndexChanged, this, Guarded([this] { Yenile(); }));
    connect(BtnListe, &QPushButton::clicked, this, Guarded([this] { BtnListeClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    // The list opens on the service depot when there is one, else on the first.
    const int servis = LookupDepo->findData(ctx.ServisDepoKodu);
    if (servis >= 0)
        LookupDepo->setCurrentIndex(servis);
    // This explicit refresh covers the cases where no index change fired: no service depot, the
    // service depot is already first, or the combo is empty. When the service depot moves the
    // index, the list loads twice.
    Guard([this] { Yenile(); });
}

void TFormStkMikUyaman::Yenile()
{
    {
        // The rows are cleared first, so with no depot the grid and the printed list are empty,
        // not stale.
        m_satirlar.clear();
        // With no depot there is nothing to query. The message set here is kept because the row
        // count text below is only written when a depot exists.
        if (LookupDepo->count() == 0)
            LblBilgi->setText(S("Stok modülü kurulu değil ya da tanımlı depo yok; listelenecek ürün yok."));
        else
            m_satirlar = StokMiktariUyusmayanlar(m_db, LookupDepo->currentData().toString());
        // Rows are filled by index r right after insertRow, and SiralamayiBirak is called before
        // any row is added.
        SiralamayiBirak(Grid);
        Grid->setRowCount(0);
        for (const TUyusmayanStok& s : std::as_const(m_satirlar)) {
            const int r = Grid->rowCount();
            Grid->insertRow(r);
            Grid->setItem(r, 0, new QTableWidgetItem(s.STOK_KOD_NO));
            Grid->setItem(r, 1, new QTableWidgetItem(s.STOK_ADI_TR));
            // Column 2 holds the movements' sum and column 3 the kept quantity, both in the
            // ",0.00" pattern and aligned right.
            for (int c : {2, 3}) {
                auto* i = new QTableWidgetItem(FormatMoney(c == 2 ? s.HRKMIK : s.MIKTAR, S(",0.00")));
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                Grid->setItem(r, c, i);
            }
            // STOK_NO is held as a double and printed through qint64, so 3.0 shows as "3".
            Grid->setItem(r, 4, new QTableWidgetItem(QString::number(qint64(s.STOK_NO))));
        }
        Grid->resizeColumnsToContents();
        // Column widths are fitted to the contents first, and then the name column takes the rest
        // of the width.
        Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        if (LookupDepo->count() > 0)
            LblBilgi->setText(S("%1 ürün").arg(m_satirlar.size()));
    }
}

void TFormStkMikUyaman::BtnListeClick()
{
    {
        QVector<QVector<QVariant>> satirlar;
        // The report reads m_satirlar from the last Yenile, not the grid, so sorting in the grid
        // does not change the printed order. The printed columns put the kept quantity before the
        // movements' sum, the reverse of the grid.
        for (const TUyusmayanStok& s : std::as_const(m_satirlar))
            satirlar.append({s.STOK_KOD_NO, s.STOK_ADI_TR, s.MIKTAR, s.HRKMIK});
        const report::Report rapor =
            report::ListReportBuilder(S("Miktarı, Depo Hareket Miktarı İle Uyuşmayan Ürünler"))
                .source(report::RecordsSource({S("STOK_KOD_NO"), S("STOK_ADI_TR"), S("MIKTAR"), S("HRKMIK")},
                                              satirlar))
                .company(m_ctx.FirmaAdi)
                .text(S("STOK_KOD_NO"), S("Kod"), 35)
                .text(S("STOK_ADI_TR"), S("Ad"), 80)
                .number(S("MIKTAR"), S("Miktarı"), 28, S(",0.00"))
                .number(S("HRKMIK"), S("D.Hrk.Miktarı"), 28, S(",0.00"))
                .build();
        // The report is rendered first, and the preview then opens over this window.
        report::ShowReportPreview(report::Render(rapor), this);
    }
}

void ShowStkMikUyamanForm(SessionContext& ctx, QWidget* parent)
{
    TFormStkMikUyaman f(ctx, parent);
    RunModal(f);
}

namespace {
// Only Yes counts; No and Cancel both give false.
bool evetMi(const QString& soru) { return AskYesNoCancel(soru) == MsgYes; }
void sonucGoster(const QString& tamam, const TOnarimSonucu& sonuc)
{
    const QString ozet = sonuc.ozet();
    // With an empty summary only the done text is shown. Otherwise the summary follows it after a
    // blank line.
    ShowInfo(ozet.isEmpty() ? tamam : tamam + S("\n\n") + ozet);
}
} // namespace

void BaslangicMaliyetiKomutu(const SessionContext& ctx)
{
    // The rate shown in the question and the value passed to the repair both come from
    // ctx.StokIskonto.
    const QString oran = FormatMoney(ctx.StokIskonto, S("#.##"));
    if (!evetMi(S("Stok Maliyetleri Güncellenecektir!\nDikkate alınacak Stok Alış İskonto Oranı ") + oran + S(" dir") +
                S("\n") + S("Dönem başı olarak el ile girilen değerler dikkate alınmayacaktır") + S("\n") +
                S("Bu İşlemden sonra Maliyetleri Tekrar hesaplatmalısınız. Devam Etmek İstiyor musunuz? ")))
        return;
    // The discount is read once, before the run. BaslangicMaliyetiYaz turns it into the factor
    // (100 − iskonto) / 100.
    const double iskonto = ctx.StokIskonto;
    if (const auto s = OnarimIlerlemeyle(nullptr, S("Stok Maliyetleri Güncelleniyor..."), ctx.Database1,
                                         [&](const Db& own, IsIzleyici&) { return BaslangicMaliyetiYaz(own, iskonto); }))
        sonucGoster(S("Güncelleme Tamamlandı."), *s);
}

void StokMaliyetiHesaplaKomutu(const SessionContext& ctx)
{
    if (!evetMi(S("Stok Maliyetleri Güncellenecektir! Devam Etmek İstiyor musunuz?")))
        return;
    const auto s = OnarimIlerlemeyle(nullptr, S("Stok Maliyetleri Hesaplanıyor..."), ctx.Database1,
                                     [](const Db& own, IsIzleyici&) {
                                         TOnarimSonucu r;
                                         // This repair reports a single step, whose count is
                                         // whatever MaliyetYenidenHesapla returns.
                                         r.adimlar.append({S("Maliyeti hesaplanan stok"), MaliyetYenidenHesapla(own)});
                                         return r;
                                     });
    if (s)
        sonucGoster(S("Maliyetler Güncellendi."), *s);
}

void AnagrupAtaKomutu(const SessionContext& ctx)
{
    if (!evetMi(S("Anagrubu olmayan stoklara YP grubunu ata!\nDevam Etmek İstiyor musunuz? ")))
        return;
    // The administrator check is done by AnagrupAta itself through RequireRight, so this command
    // does not check the user.
    if (const auto s = OnarimIlerlemeyle(nullptr, S("Ana Gruplar Atanıyor..."), ctx.Database1,
                                         [&](const Db& own, IsIzleyici&) { return AnagrupAta(ctx, own); }))
        sonucGoster(S("Güncelleme Tamamlandı."), *s);
}

void StokYeniKodlariKomutu(const SessionContext& ctx)
{
    // This is the only stock command without a confirmation question.
    const auto s = OnarimIlerlemeyle(nullptr, S("Stok Yeni Kodları Güncelleniyor..."), ctx.Database1,
                                     [](const Db& own, IsIzleyici& iz) {
                                         return StokYeniKodlariniGuncelle(own, [&](int n) {
                                             // Progress is reported with a maximum of 0, as a
                                             // running count, for example "200 stok".
                                             // StokYeniKodlariniGuncelle calls this every 100
                                             // chains, before its transaction opens.
                                             iz.ilerleme(n, 0, S("%1 stok").arg(n));
                                             // iptalDenetle runs on each report, while no write
                                             // has happened yet.
                                             iz.iptalDenetle();
                                         });
                                     });
    if (s)
        sonucGoster(S("Güncelleme Tamamlandı."), *s);
}

} // namespace tornaly::stock
