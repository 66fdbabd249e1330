/*
 * Lists bank movement vouchers from BANKHRK with a filter box and shows the lines of the chosen
 * voucher from BANKHRKA, with bank and customer names joined in. The constructor hands the base
 * list its filter builder, the column headers of both grids, the search fields and the button
 * builder, then fills the list once. listeyiAc turns the filter widgets into a WHERE clause and
 * refills GridFis, keeping the cursor on a given voucher number. New, edit, delete, filter and
 * clear all end by calling it again. BankaHrkSec runs the window modally and returns the chosen
 * number, or -1.
 */
#include "accounts/bank/BrBnkHrk.h"
#include "accounts/bank/BankaHrkYazdir.h"
#include "report/RaporCikti.h"

#include "accounts/bank/BankHrk.h"
#include "accounts/bank/BankaTablo.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/cards/BrCari.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "guard/FormGuard.h"
#include "history/ChLogBr.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"

#include <QLocale>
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

TFormBankHrkBr::TFormBankHrkBr(SessionContext& ctx, int mode, QWidget* parent)
    : BelgeListesi(ctx, mode, "FormBankHrkBr", QStringLiteral("BANKA HAREKETLERİ"), parent)
{
    // The six voucher headers match the six cells filled in listeyiAc, and the seventeen line
    // headers match the cells filled in satirlariYukle. Each search field carries the column it
    // searches: 0 for number, 5 for the accounting slip number, 1 for the date column.
    kur([this] { return kurFiltre(); },
        {QStringLiteral("Hareket No"), QStringLiteral("Hrk.Tarihi"), QStringLiteral("Toplam Borç"),
         QStringLiteral("Toplam Alacak"), QStringLiteral("Tipi"), QStringLiteral("Muh.Fiş No")},
        {QStringLiteral("Banka Kodu"), QStringLiteral("Banka Adı"), QStringLiteral("HesapNo"),
         QStringLiteral("Cari Kodu"), QStringLiteral("Cari Adı"), QStringLiteral("Borç"), QStringLiteral("Alacak"),
         QStringLiteral("Kasa Kodu"), QStringLiteral("Açıklama"), QStringLiteral("Borç USD"),
         QStringLiteral("Borç Döviz"), QStringLiteral("Alacak USD"), QStringLiteral("Alacak Döviz"),
         QStringLiteral("Döviz Kodu"), QStringLiteral("Para Baz"), QStringLiteral("TL Kur Değeri"),
         QStringLiteral("USD Kur Değeri")},
        {{"EditAraHrkNo", QStringLiteral("Aranan Hrk.No"), 0},
         {"EditAraFisNo", QStringLiteral("Muh.&Ref.No"), 5},
         {"EditAraTarih", QStringLiteral("Aranan Trh."), 1, AramaAlani::Tarih}},
        [this] { return kurDugmeler(); }, BtnDuzenle);
    // Insert offers the kinds anywhere in the window; Ctrl+Delete deletes on the list.
    YeniTusu(this, BtnYeni, MenuYeni, Qt::WindowShortcut);
    // Ctrl+Delete is bound only to the voucher grid, so it does not fire from the filter edits.
    TusDugmeyeBasar(GridFis, QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnSil);
    // The list must be filled before the next step, which reads its first row.
    listeyiAc();
    // The day search starts on the first voucher's day, today on an empty list.
    const QTableWidgetItem* ilkGun = GridFis->item(0, 1);
    // Cell (0,1) holds the long-form date text that listeyiAc wrote, and HucreTarihi turns it back
    // into a date. The field is found by the object name that kur gave it.
    findChild<QLineEdit*>(QStringLiteral("EditAraTarih"))
        ->setText(TarihYazi(ilkGun ? HucreTarihi(ilkGun->text()) : QDate::currentDate()));
    resize(1000, 640);
}

QWidget* TFormBankHrkBr::kurFiltre()
{
    auto* g = new QGroupBox(QStringLiteral("Filtre"), this);
    auto* l = new QGridLayout(g);
    CbTipi = new QComboBox(g);
    CbTipi->setObjectName(QStringLiteral("CbTipi"));
    // The empty item data means no type condition is added in listeyiAc.
    CbTipi->addItem(QStringLiteral("Tümü"), QString());
    // Each item shows the kind's text but stores its code as data, and that code is bound to
    // H.TIP.
    for (const char* t : {"I", "V", "G", "H", "A", "K", "R", "M"})
        CbTipi->addItem(BankaHrkTipMetni(QLatin1String(t)), QLatin1String(t));
    // This creates EditTarih1 and EditTarih2, so it must run before they are placed in the layout
    // below.
    tarihAraligi(g);
    EditCariKod = new QLineEdit(g);
    EditCariKod->setObjectName(QStringLiteral("EditCariKod"));
    EditBankaKod = new QLineEdit(g);
    EditBankaKod->setObjectName(QStringLiteral("EditBankaKod"));
    EditHesapNo = new QLineEdit(g);
    EditHesapNo->setObjectName(QStringLiteral("EditHesapNo"));
    BtnCariSec = KomutDugmesi(g, "BtnCariSec", QStringLiteral("..."));
    BtnBankaSec = KomutDugmesi(g, "BtnBankaSec", QStringLiteral("..."));
    BtnFiltrele = KomutDugmesi(g, "BtnFiltrele", QStringLiteral("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(g, "BtnFiltreKaldir", QStringLiteral("&Filtre Kaldır"));
    // The five choices are in the same order as the siralar array in listeyiAc, which maps the
    // combo index to a column.
    siralamaKur(g, {QStringLiteral("Tarih"), QStringLiteral("Hrk.No"), QStringLiteral("Tp.Borç"),
                    QStringLiteral("Tp.Alacak"), QStringLiteral("M.Fiş No")});
    l->addWidget(new QLabel(QStringLiteral("Tipi"), g), 0, 0);
    l->addWidget(CbTipi, 0, 1);
    l->addWidget(new QLabel(QStringLiteral("Hrk.Tarihleri"), g), 0, 2);
    l->addWidget(EditTarih1, 0, 3);
    l->addWidget(EditTarih2, 0, 4);
    l->addWidget(new QLabel(QStringLiteral("Sıralama Değiştir"), g), 0, 5);
    l->addWidget(CbSiralama, 0, 6);
    l->addWidget(new QLabel(QStringLiteral("Cari Kodu"), g), 1, 0);
    l->addWidget(EditCariKod, 1, 1);
    l->addWidget(BtnCariSec, 1, 2);
    l->addWidget(new QLabel(QStringLiteral("Banka Kodu"), g), 1, 3);
    l->addWidget(EditBankaKod, 1, 4);
    l->addWidget(new QLabel(QStringLiteral("Banka H.Nosu"), g), 1, 5);
    l->addWidget(EditHesapNo, 1, 6);
    l->addWidget(BtnBankaSec, 1, 7);
    l->addWidget(BtnFiltrele, 0, 7);
    l->addWidget(BtnFiltreKaldir, 0, 8);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormBankHrkBr::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormBankHrkBr::BtnFiltreKaldirClick));
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] {
                // An empty code means the picker was left without a choice, and the field keeps
                // its old text.
                const QString kod = CariSec(m_ctx, 1, this);
                if (!kod.isEmpty())
                    EditCariKod->setText(kod);
            }));
    connect(BtnBankaSec, &QPushButton::clicked, this, Guarded([this] {
                // The bank picker runs in mode 1 with no filters. An empty BanKodu means nothing
                // was chosen; otherwise both the bank and the account fields are replaced.
                const TBankParam p = BankaSec(m_ctx, 1, {}, {}, this);
                if (!p.BanKodu.isEmpty()) {
                    EditBankaKod->setText(p.BanKodu);
                    EditHesapNo->setText(p.BankHspNo);
                }
            }));
    return g;
}

QLayout* TFormBankHrkBr::kurDugmeler()
{
    // The user's rights string decides whether new, edit and delete are enabled.
    const QString& hak = m_ctx.AktifKullanici.diger09;
    auto* l = new QHBoxLayout;
    QList<QPair<QString, QString>> tipler;
    for (const QString& t : BankaHrkYeniTipleri())
        tipler.append({BankaHrkTipMetni(t), t});
    // The New menu offers each kind from BankaHrkYeniTipleri, shown by its text and carrying its
    // code.
    yeniDugmesi(QStringLiteral("&Yeni"), tipler, RightAdds(hak));
    BtnDuzenle = KomutDugmesi(this, "BtnDuzenle", QStringLiteral("&Düzenle"));
    BtnDuzenle->setEnabled(RightChanges(hak));
    BtnSil = KomutDugmesi(this, "BtnSil", QStringLiteral("Si&l"));
    BtnSil->setEnabled(RightDeletes(hak));
    secDugmesi(QStringLiteral("&Seç"));
    BtnGecmis = KomutDugmesi(this, "BtnGecmis", QStringLiteral("Kayıt Geçmişi"));
    muhasebeDugmesi(QStringLiteral("BANKHRK"));
    BtnSeciliYaz = KomutDugmesi(this, "BtnSeciliYaz", QStringLiteral("Seçili Satırı Yaz"));
    connect(BtnSeciliYaz, &QPushButton::clicked, this, Guarded([this] {
                // Printing needs a current voucher with a positive number that can still be read;
                // otherwise the click does nothing.
                const auto fis = hrkNo() > 0 ? BankaHrkOku(m_db, hrkNo()) : std::nullopt;
                if (!fis)
                    return;
                report::Report r = BankaHrkFisRaporu(m_db, *fis);
                report::RaporCikti(m_db, r, BankaHrkFisAnahtari(), report::OutputPreview);
            }));
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    connect(BtnGecmis, &QPushButton::clicked, this, Guarded([this] {
                // The change log is looked up by table name and voucher number.
                if (const double no = hrkNo(); no > 0)
                    ShowChangeLog(m_ctx, QStringLiteral("BANKHRK"), no);
            }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormBankHrkBr::BtnDuzenleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormBankHrkBr::BtnSilClick));
    // Close rejects the dialog, so BankaHrkSec returns -1.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil, BtnSec, BtnGecmis, BtnMuhasebe, BtnSeciliYaz})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(BtnKapat);
    return l;
}

void TFormBankHrkBr::listeyiAc(double konum)
{
    // qBound clamps the index into 0..4, so an index of -1 from an empty combo sorts by date.
    static const char* siralar[] = {"H.TARIH", "H.HRK_NO", "H.BORC", "H.ALACAK", "H.FIS_NO"};
    QString kosul;
    QVariantMap b;
    // ekle starts the clause with WHERE the first time and with AND after that, and binds each
    // value under its own name.
    const auto ekle = [&](const QString& k, const QString& ad, const QVariant& v) {
        kosul += (kosul.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + k;
        b.insert(ad, v);
    };
    if (!CbTipi->currentData().toString().isEmpty())
        ekle(QStringLiteral("H.TIP=:TIP"), QStringLiteral("TIP"), CbTipi->currentData().toString());
    // The date range adds its conditions through the same ekle, so they join the clause in the
    // same way.
    tarihKosullari(QStringLiteral("H.TARIH"), ekle);
    // Line filters: a voucher is listed when one of its lines matches every filled value.
    QString satir;
    // All filled line filters go into one EXISTS, so they must match the same line. With a
    // customer and a bank given, a voucher whose customer line and bank line are different lines
    // is not listed.
    for (const auto& [alan, edit] : {std::pair{"CARI_KOD", EditCariKod}, std::pair{"BANKA_KOD", EditBankaKod},
                                     std::pair{"HESAP_NO", EditHesapNo}})
        if (!edit->text().trimmed().isEmpty()) {
            // The field name serves as both the column and the bind name, so each filter binds
            // once.
            satir += QStringLiteral(" AND A.") + QLatin1String(alan) + QStringLiteral("=:") + QLatin1String(alan);
            b.insert(QLatin1String(alan), edit->text().trimmed());
        }
    if (!satir.isEmpty())
        kosul += (kosul.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                 QStringLiteral("EXISTS (SELECT 1 FROM BANKHRKA A WHERE A.HRK_NO=H.HRK_NO") + satir +
                 QStringLiteral(")");
    // H.HRK_NO is a second sort key, so vouchers with equal dates or amounts keep a fixed order.
    Query q(m_db, QStringLiteral("SELECT H.HRK_NO, H.TARIH, H.BORC, H.ALACAK, H.TIP, H.FIS_NO FROM BANKHRK H") + kosul +
                      QStringLiteral(" ORDER BY ") + QLatin1String(siralar[qBound(0, CbSiralama->currentIndex(), 4)]) +
                      QStringLiteral(", H.HRK_NO"));
    q.bindAll(b).exec();
    // konum is passed so the refilled grid can return to that voucher number.
    fisleriDoldur(q, konum, [this](int r, const Query& q) {
        BankaHucre(GridFis, r, 0, FormatMoney(q.num(QStringLiteral("HRK_NO")), QStringLiteral("#,#")), true);
        // The voucher's day in the long Turkish date ("10 Mart 2026 Salı").
        const QDate gun = q.date(QStringLiteral("TARIH"));
        // An invalid or null date leaves the cell empty.
        BankaHucre(GridFis, r, 1, gun.isValid() ? QLocale(QLocale::Turkish).toString(gun, QLocale::LongFormat) : QString());
        BankaHucre(GridFis, r, 2, FormatMoney(q.num(QStringLiteral("BORC")), MoneyDisplayFormat()), true);
        BankaHucre(GridFis, r, 3, FormatMoney(q.num(QStringLiteral("ALACAK")), MoneyDisplayFormat()), true);
        BankaHucre(GridFis, r, 4, BankaHrkTipMetni(q.str(QStringLiteral("TIP"))));
        BankaHucre(GridFis, r, 5, DisplayText(q.value(QStringLiteral("FIS_NO")), true), true);
    });
}

void TFormBankHrkBr::satirlariYukle()
{
    // The grid is cleared first, so with no current voucher it stays empty.
    GridSatir->setRowCount(0);
    const double no = hrkNo();
    if (no <= 0)
        return;
    // The outer joins keep a line whose bank or customer code has no record; its name cell is then
    // empty.
    Query q(m_db, QStringLiteral("SELECT A.BANKA_KOD, B.BANKA_ADI, A.HESAP_NO, A.CARI_KOD, C.FIRMA_ADI, A.BORC, "
                                 "A.ALACAK, A.KASAKOD, A.ACIKLAMA, A.BORC_USD, A.BORC_DVZ, A.ALACAK_USD, A.ALACAK_DVZ, "
                                 "A.DOVIZ_KODU, A.PARA_BAZ, A.TL_KURDEGER, A.TL_USDEGER FROM BANKHRKA A "
                                 "LEFT OUTER JOIN BANKA B ON B.BANKA_KOD=A.BANKA_KOD "
                                 "LEFT OUTER JOIN CARI C ON C.CARI_KOD=A.CARI_KOD WHERE A.HRK_NO=:HRK_NO "
                                 "ORDER BY A.SIRANO"));
    q.bind(QStringLiteral("HRK_NO"), no).exec();
    while (q.next()) {
        const int r = GridSatir->rowCount();
        GridSatir->insertRow(r);
        // c walks the seventeen columns in header order, so the loops below must stay in that
        // order.
        int c = 0;
        for (const char* k : {"BANKA_KOD", "BANKA_ADI", "HESAP_NO", "CARI_KOD", "FIRMA_ADI"})
            BankaHucre(GridSatir, r, c++, q.str(QLatin1String(k)));
        BankaHucre(GridSatir, r, c++, FormatMoney(q.num(QStringLiteral("BORC")), MoneyDisplayFormat()), true);
        BankaHucre(GridSatir, r, c++, FormatMoney(q.num(QStringLiteral("ALACAK")), MoneyDisplayFormat()), true);
        for (const char* k : {"KASAKOD", "ACIKLAMA"})
            BankaHucre(GridSatir, r, c++, q.str(QLatin1String(k)));
        for (const char* k : {"BORC_USD", "BORC_DVZ", "ALACAK_USD", "ALACAK_DVZ"})
            BankaHucre(GridSatir, r, c++, FormatMoney(q.num(QLatin1String(k)), MoneyDisplayFormat()), true);
        for (const char* k : {"DOVIZ_KODU", "PARA_BAZ"})
            BankaHucre(GridSatir, r, c++, q.str(QLatin1String(k)));
        for (const char* k : {"TL_KURDEGER", "TL_USDEGER"})
            BankaHucre(GridSatir, r, c++, FormatMoney(q.num(QLatin1String(k)), QStringLiteral(",0.0000")), true);
    }
    KolonlariAyarla(GridSatir);
}

void TFormBankHrkBr::YeniClick(const QString& tip)
{
    // A number of 0 opens the entry for a new voucher of the chosen kind, and the number it
    // returns is where the list is positioned.
    const double no = BankaHrkGir(m_ctx, tip, 0, this);
    listeyiAc(no);
}

void TFormBankHrkBr::BtnDuzenleClick()
{
    const int r = GridFis->currentRow();
    // m_nolar and m_tipler run parallel to the grid rows, so a row outside them is ignored.
    if (r < 0 || r >= m_nolar.size())
        return;
    const double no = BankaHrkGir(m_ctx, m_tipler[r], m_nolar[r], this);
    // When the entry gives back no positive number, the list stays on the voucher that was being
    // edited.
    listeyiAc(no > 0 ? no : m_nolar[r]);
}

void TFormBankHrkBr::BtnSilClick()
{
    const double no = hrkNo();
    if (no <= 0)
        return;
    const auto f = BankaHrkOku(m_db, no);
    // A voucher whose FIS_NO is above zero already has an accounting slip and is refused before
    // any question is asked.
    if (f && f->FIS_NO.toDouble() > 0) {
        Messages().show(MsgIcon::Warning, QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez."), MsgCancel,
                        MsgCancel, windowTitle());
        return;
    }
    // Only Yes deletes; No and Cancel both leave the record.
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    BankaHrkSil(m_ctx, m_db, no);
    // The deleted number no longer exists, so the list reopens with no position.
    listeyiAc();
}

void TFormBankHrkBr::BtnFiltreleClick()
{
    // Refiltering tries to keep the current voucher selected.
    listeyiAc(hrkNo());
}

void TFormBankHrkBr::BtnFiltreKaldirClick()
{
    CbTipi->setCurrentIndex(0);
    // The casts rely on tarihAraligi creating TTarihEdit widgets.
    static_cast<TTarihEdit*>(EditTarih1)->temizle();
    static_cast<TTarihEdit*>(EditTarih2)->temizle();
    EditCariKod->clear();
    EditBankaKod->clear();
    EditHesapNo->clear();
    listeyiAc(hrkNo());
}

double BankaHrkSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormBankHrkBr f(ctx, mode, parent);
    // Any result other than Accepted, such as Close, gives -1.
    return f.exec() == QDialog::Accepted ? f.secim : -1;
}

} // namespace tornaly::accounts
