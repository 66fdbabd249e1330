/*
 * A browse dialog over the cash and offset slips of table FISG, showing the lines of the current
 * slip below them. The constructor hands BelgeListesi the filter builder, both grids' headers, the
 * search boxes and the button builder through kur, then loads the list. listeyiAc builds the WHERE
 * clause from the code filter and the date range and fills GridFis through fisleriDoldur.
 * satirlariYukle rebuilds GridSatir from MahsupFisOku for the current hrkNo(). New, change and
 * delete go through MahsupFisiGir or MahsupFisSil, then reload the list positioned on a slip
 * number. MFisSec runs the dialog modally.
 */
#include "accounts/cash/BrMFis.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/cash/MFis.h"
#include "accounts/cash/MahsupMakbuz.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"
#include "db/Dialect.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounts {

TFormMFisBr::TFormMFisBr(SessionContext& ctx, int mode, const QString& cariKod, const QString& cariAd,
                         QWidget* parent)
    : BelgeListesi(ctx, mode, "FormMFisBr", QStringLiteral("KASA FİŞİ GİRİŞLERİ"), parent), m_cariKod(cariKod),
      m_cariAd(cariAd)
{
    // The third value of each search box lines up with a slip-grid column: 0 is H.No, 5 is Muh.Fiş
    // No and 1 is Tarih, searched as a date.
    kur([this] { return kurFiltre(); },
        {QStringLiteral("H.No"), QStringLiteral("Tarih"), QStringLiteral("Tip"), QStringLiteral("Borç"),
         QStringLiteral("Alacak"), QStringLiteral("Muh.Fiş No"), QStringLiteral("Açıklama")},
        {QStringLiteral("S.No"), QStringLiteral("Tip"), QStringLiteral("Kod"), QStringLiteral("Açıklama 1"),
         QStringLiteral("Belge No / Açıklama 2"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
         QStringLiteral("Borç $"), QStringLiteral("Borç Döviz"), QStringLiteral("Alacak $"),
         QStringLiteral("Alacak Döviz"), QStringLiteral("Para Baz"), QStringLiteral("Döviz"), QStringLiteral("Kur Baz"),
         QStringLiteral("Döviz Kuru")},
        {{"EditAraHrkNo", QStringLiteral("Aranan Hrk. No"), 0},
         {"EditAraFisNo", QStringLiteral("Muh.&Ref.No"), 5},
         {"EditAraTarih", QStringLiteral("Aranan Tarih"), 1, AramaAlani::Tarih}},
        [this] { return kurDugmeler(); }, BtnDegistir);
    // Insert offers the kinds of a new slip; Delete anywhere deletes the slip.
    ListeTuslari(this, BtnYeni, MenuYeni, BtnSil, QKeySequence(Qt::Key_Delete), Qt::WindowShortcut);
    // The first load runs with konum 0 and comes after kur, because the buttons that ListeTuslari
    // binds are created by kurDugmeler through it.
    listeyiAc();
    resize(1000, 640);
}

QWidget* TFormMFisBr::kurFiltre()
{
    auto* g = new QGroupBox(QStringLiteral("Filtre"), this);
    auto* l = new QGridLayout(g);
    // The label stays empty when no cari is given. Otherwise, with kod "120.01" and ad "X", it
    // reads "Seçilen Cari :120.01 X", with no space after the colon.
    LblSecilenCari = new QLabel(m_cariKod.isEmpty() ? QString()
                                                    : QStringLiteral("Seçilen Cari :") + m_cariKod + QStringLiteral(" ") +
                                                          m_cariAd,
                                g);
    LblSecilenCari->setObjectName(QStringLiteral("LblSecilenCari"));
    // EditKod starts with the cari code, but m_kodFiltresi starts empty, so the first list is not
    // narrowed by it until Filtrele is pressed.
    EditKod = new QLineEdit(m_cariKod, g);
    EditKod->setObjectName(QStringLiteral("EditKod"));
    // "Tipi" offers no kind but all of them: it filters nothing.
    auto* tipi = new QComboBox(g);
    tipi->setObjectName(QStringLiteral("CbTipi"));
    tipi->addItem(QStringLiteral("Tümü"));
    // tarihAraligi creates EditTarih1 and EditTarih2, and siralamaKur creates CbSiralama; the
    // layout below needs all three.
    tarihAraligi(g);
    // These captions map by index onto the siralar array in listeyiAc (Tarih→TARIH … M.Fiş
    // No→FIS_NO). Adding one means changing both lists and the upper bound of 4 in the qBound
    // there.
    siralamaKur(g, {QStringLiteral("Tarih"), QStringLiteral("Hrk.No"), QStringLiteral("T.Borç"),
                    QStringLiteral("T.Alacak"), QStringLiteral("M.Fiş No")});
    BtnFiltrele = KomutDugmesi(g, "BtnFiltrele", QStringLiteral("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(g, "BtnFiltreKaldir", QStringLiteral("Filtreyi Kaldır"));
    l->addWidget(LblSecilenCari, 0, 0, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Kod"), g), 1, 0);
    l->addWidget(EditKod, 1, 1);
    l->addWidget(new QLabel(QStringLiteral("Hareket Tarihleri"), g), 1, 2);
    l->addWidget(EditTarih1, 1, 3);
    l->addWidget(EditTarih2, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Sıralama Değiş"), g), 1, 5);
    l->addWidget(CbSiralama, 1, 6);
    l->addWidget(new QLabel(QStringLiteral("Tipi"), g), 1, 7);
    l->addWidget(tipi, 1, 8);
    l->addWidget(BtnFiltrele, 1, 9);
    l->addWidget(BtnFiltreKaldir, 1, 10);
    // The dates are not copied here: tarihKosullari reads them at load time. Passing hrkNo() keeps
    // the current slip selected after the reload.
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded([this] {
                m_kodFiltresi = EditKod->text().trimmed();
                listeyiAc(hrkNo());
            }));
    // Neither the text of EditKod nor the sorting is reset, so the next Filtrele applies the code
    // still shown in the box again.
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded([this] {
                m_kodFiltresi.clear();
                static_cast<TTarihEdit*>(EditTarih1)->temizle();
                static_cast<TTarihEdit*>(EditTarih2)->temizle();
                listeyiAc(hrkNo());
            }));
    return g;
}

QLayout* TFormMFisBr::kurDugmeler()
{
    // The user's rights string; RightAdds, RightChanges and RightDeletes derive from it whether
    // adding, changing and deleting are allowed.
    const QString& hak = m_ctx.AktifKullanici.diger21;
    auto* l = new QHBoxLayout;
    // Each menu entry pairs a caption with a one-letter kind, and the add right is the last
    // argument.
    yeniDugmesi(QStringLiteral("Yeni Kayıt"),
                {{QStringLiteral("Tahsilat"), QStringLiteral("N")},
                 {QStringLiteral("Ödeme"), QStringLiteral("M")},
                 {QStringLiteral("Mahsup Fişi"), QStringLiteral("V")},
                 {QStringLiteral("Peşin Alış"), QStringLiteral("A")}},
                RightAdds(hak));
    BtnDegistir = KomutDugmesi(this, "BtnDegistir", QStringLiteral("&Değiştir"));
    BtnDegistir->setEnabled(RightChanges(hak));
    BtnSil = KomutDugmesi(this, "BtnSil", QStringLiteral("Kayıt Sil"));
    BtnSil->setEnabled(RightDeletes(hak));
    secDugmesi(QStringLiteral("&Seç"));
    muhasebeDugmesi(QStringLiteral("FISG"));
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("Kapat"));
    BtnSeciliYaz = KomutDugmesi(this, "BtnSeciliYaz", QStringLiteral("Seçili Satırı Yaz"));
    CbYazim = new QComboBox(this);
    CbYazim->setObjectName(QStringLiteral("CbYazim"));
    CbYazim->setToolTip(QStringLiteral("Yazım Seçenekleri"));
    CbYazim->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    BtnSayfaAyari = KomutDugmesi(this, "BtnSayfaAyari", QStringLiteral("Sayfa Ayarı"));
    connect(BtnSeciliYaz, &QPushButton::clicked, this, Guarded([this] { seciliSatiriYaz(CbYazim->currentText()); }));
    // The receipt report is built for slip -1 only to read its name and millimetre margins for the
    // page-setup dialog stored under KasaFisMakbuzAnahtari.
    connect(BtnSayfaAyari, &QPushButton::clicked, this, Guarded([this] {
                const report::Report r = KasaFisMakbuzRaporu(m_ctx, m_db, -1);
                const QMarginsF m = r.page.marginsMm;
                report::ShowPageSetup(m_db, KasaFisMakbuzAnahtari(), r.name, windowTitle(), m, QStringLiteral("Y"),
                                      QStringLiteral("Cari Hareket Fişi Sayfa Düzeni"));
            }));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormMFisBr::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormMFisBr::BtnSilClick));
    // Kapat rejects the dialog, so exec does not return Accepted and MFisSec yields -1.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // BtnYeni, BtnSec and BtnMuhasebe come from yeniDugmesi, secDugmesi and muhasebeDugmesi above,
    // so this loop must run after those calls.
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil, BtnSec, BtnMuhasebe, BtnSeciliYaz})
        l->addWidget(b);
    l->addWidget(new QLabel(QStringLiteral("Yazım Seçenekleri"), this));
    l->addWidget(CbYazim);
    l->addWidget(BtnSayfaAyari);
    l->addStretch();
    l->addWidget(BtnKapat);
    return l;
}

QString TFormMFisBr::seciliSatiriYaz(const QString& cikti)
{
    // A number of 0 or below means there is no current slip, and the result is then an empty
    // string.
    const double no = hrkNo();
    if (no <= 0)
        return {};
    report::Report r = KasaFisMakbuzRaporu(m_ctx, m_db, no);
    return report::RaporCikti(m_db, r, KasaFisMakbuzAnahtari(), cikti);
}

void TFormMFisBr::listeyiAc(double konum)
{
    // The combo index is clamped to 0..4, so an index of -1 (no item) sorts by TARIH. HRK_NO is
    // added as the second key so that equal dates or amounts keep a fixed order.
    static const char* siralar[] = {"TARIH", "HRK_NO", "BORC", "ALACAK", "FIS_NO"};
    QString kosul;
    QVariantMap b;
    // The first condition opens with " WHERE " and every later one with " AND ". Its bind value is
    // stored under the given name in b, which bindAll then applies.
    const auto ekle = [&](const QString& k, const QString& ad, const QVariant& v) {
        kosul += (kosul.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + k;
        b.insert(ad, v);
    };
    // A slip matches when any of its FISGA lines has a KOD starting with the filter text. The
    // text's LIKE wildcards are escaped and '%' is appended, so "120" finds "120.01" but not
    // "0120".
    if (!m_kodFiltresi.isEmpty())
        ekle(QStringLiteral("HRK_NO IN (SELECT HRK_NO FROM FISGA WHERE KOD LIKE :KOD ESCAPE '\\')"),
             QStringLiteral("KOD"), Dialect::escapeLike(m_kodFiltresi) + QLatin1Char('%'));
    tarihKosullari(QStringLiteral("TARIH"), ekle);
    Query q(m_db, QStringLiteral("SELECT HRK_NO, TARIH, TIP, BORC, ALACAK, FIS_NO, ACIKLAMA FROM FISG") + kosul +
                      QStringLiteral(" ORDER BY ") + QLatin1String(siralar[qBound(0, CbSiralama->currentIndex(), 4)]) +
                      QStringLiteral(", HRK_NO"));
    q.bindAll(b).exec();
    // fisleriDoldur runs the callback once per result row with the row index, then positions the
    // grid on konum.
    fisleriDoldur(q, konum, [this](int r, const Query& q) {
        BankaHucre(GridFis, r, 0, FormatMoney(q.num(QStringLiteral("HRK_NO")), QStringLiteral("#,#")), true);
        BankaHucre(GridFis, r, 1, TarihYazi(q.date(QStringLiteral("TARIH"))));
        BankaHucre(GridFis, r, 2, MahsupFisTipMetni(q.str(QStringLiteral("TIP")), false));
        BankaHucre(GridFis, r, 3, FormatMoney(q.num(QStringLiteral("BORC")), MoneyDisplayFormat()), true);
        BankaHucre(GridFis, r, 4, FormatMoney(q.num(QStringLiteral("ALACAK")), MoneyDisplayFormat()), true);
        BankaHucre(GridFis, r, 5, DisplayText(q.value(QStringLiteral("FIS_NO")), true), true);
        BankaHucre(GridFis, r, 6, q.str(QStringLiteral("ACIKLAMA")));
    });
}

void TFormMFisBr::satirlariYukle()
{
    GridSatir->setRowCount(0);
    // With no current slip, or a slip that can no longer be read, the lines grid stays empty after
    // the clear above.
    const auto fis = hrkNo() > 0 ? MahsupFisOku(m_db, hrkNo()) : std::nullopt;
    if (!fis)
        return;
    for (const MahsupSatiri& s : fis->satirlar) {
        const int r = GridSatir->rowCount();
        GridSatir->insertRow(r);
        int c = 0;
        BankaHucre(GridSatir, r, c++, QString::number(s.SIRA_NO), true);
        BankaHucre(GridSatir, r, c++, MahsupSatirTipMetni(s.TIP));
        BankaHucre(GridSatir, r, c++, s.KOD);
        BankaHucre(GridSatir, r, c++, s.ACIKLAMA1);
        BankaHucre(GridSatir, r, c++, s.ACIKLAMA2);
        // The six amounts fill columns 5 to 10 in header order: Borç, Alacak, Borç $, Borç Döviz,
        // Alacak $, Alacak Döviz.
        for (double v : {s.BORC, s.ALACAK, s.BORC_USD, s.BORC_DVZ, s.ALACAK_USD, s.ALACAK_DVZ})
            BankaHucre(GridSatir, r, c++, FormatMoney(v, MoneyDisplayFormat()), true);
        BankaHucre(GridSatir, r, c++, QString(s.PARA_BAZ));
        BankaHucre(GridSatir, r, c++, s.DOVIZ_CINS);
        // Rates are shown with up to six decimals.
        BankaHucre(GridSatir, r, c++, FormatMoney(s.KUR_BAZ, QStringLiteral(",0.######")), true);
        BankaHucre(GridSatir, r, c++, FormatMoney(s.KUR_DVZ, QStringLiteral(",0.######")), true);
    }
    KolonlariAyarla(GridSatir);
}

void TFormMFisBr::YeniClick(const QString& tip)
{
    // -1 as the number opens an empty slip of kind tip. The editor's result is used as the
    // position to reopen the list on.
    listeyiAc(MahsupFisiGir(m_ctx, tip, m_cariKod, m_cariAd, -1, this));
}

void TFormMFisBr::BtnDegistirClick()
{
    // m_nolar and m_tipler are indexed by grid row. The bounds check covers no selection (-1) and
    // a grid row without an entry.
    const int r = GridFis->currentRow();
    if (r < 0 || r >= m_nolar.size())
        return;
    MahsupFisiGir(m_ctx, m_tipler[r], m_cariKod, m_cariAd, m_nolar[r], this);
    // The list reopens on the edited slip's number whatever the editor returned.
    listeyiAc(m_nolar[r]);
}

void TFormMFisBr::BtnSilClick()
{
    const double no = hrkNo();
    if (no <= 0)
        return;
    const auto f = MahsupFisOku(m_db, no);
    // Any voucher number, 0 included, keeps the slip.
    if (f && !f->FIS_NO.isNull()) {
        ShowWarning(QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."));
        return;
    }
    // Only an explicit yes deletes; both no and cancel leave the slip.
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    MahsupFisSil(m_ctx, m_db, no);
    // After the delete the list reloads with no position, since the slip is gone.
    listeyiAc();
}

double MFisSec(SessionContext& ctx, int mode, const QString& cariKod, const QString& cariAd, QWidget* parent)
{
    TFormMFisBr f(ctx, mode, cariKod, cariAd, parent);
    // secim is returned only when the dialog was accepted; any other ending gives -1.
    return f.exec() == QDialog::Accepted ? f.secim : -1;
}

} // namespace tornaly::accounts
