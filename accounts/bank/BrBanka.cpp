#include "accounts/bank/BrBanka.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/bank/Bnhrk.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "currency/DovizKodlari.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/MuhasebeHesapSec.h"
#include "controls/Arayuz.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounts {

namespace {

// The card of one bank: code (new only), name and branch.
bool bankaKarti(SessionContext& ctx, QWidget* parent, BankaKaydi& b, bool yeni)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("FormBankaKarti"));
    d.setWindowTitle(QStringLiteral("Banka"));
    auto* form = new QFormLayout(&d);
    auto* kod = new QLineEdit(b.BANKA_KOD, &d);
    kod->setObjectName(QStringLiteral("BANKA_KOD"));
    kod->setMaxLength(11);
    kod->setReadOnly(!yeni);
    auto* ad = new QLineEdit(b.BANKA_ADI, &d);
    ad->setObjectName(QStringLiteral("BANKA_ADI"));
    ad->setMaxLength(60);
    auto* sube = new QLineEdit(b.BANKA_SUBE, &d);
    sube->setObjectName(QStringLiteral("BANKA_SUBE"));
    sube->setMaxLength(15);
    form->addRow(QStringLiteral("Banka Kodu"), kod);
    form->addRow(QStringLiteral("Banka adı"), ad);
    form->addRow(QStringLiteral("Banka Şubesi"), sube);
    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(dugmeler);
    QObject::connect(dugmeler, &QDialogButtonBox::rejected, &d, &QDialog::reject); // unguarded: ui only
    QObject::connect(dugmeler, &QDialogButtonBox::accepted, &d, Guarded([&] {
                         BankaKaydi yeniKayit{kod->text().trimmed(), ad->text(), sube->text()};
                         BankaKaydet(ctx.Database1, yeniKayit, yeni);
                         b = yeniKayit;
                         d.accept();
                     }));
    d.resize(420, 160);
    return d.exec() == QDialog::Accepted;
}

// The card of one account; number, type and currency only while new.
bool hesapKarti(SessionContext& ctx, QWidget* parent, BankaHesabi& h, bool yeni)
{
    QDialog d(parent);
    d.setObjectName(QStringLiteral("FormBankaHesapKarti"));
    d.setWindowTitle(QStringLiteral("Bankanın Hesapları"));
    auto* form = new QFormLayout(&d);
    auto* ad = new QLineEdit(h.HESAP_ADI, &d);
    ad->setObjectName(QStringLiteral("HESAP_ADI"));
    ad->setMaxLength(36);
    auto* tur = new QComboBox(&d);
    tur->setObjectName(QStringLiteral("HESAR_TURU"));
    const QStringList turler = HesapTurleri();
    for (int i = 0; i < turler.size(); ++i)
        tur->addItem(turler.at(i), QString::number(i + 1));
    KayitliKoduGoster(tur, h.HESAR_TURU.trimmed());
    tur->setEnabled(yeni);
    auto* no = new QLineEdit(h.HESAP_NO, &d);
    no->setObjectName(QStringLiteral("HESAP_NO"));
    no->setMaxLength(25);
    no->setReadOnly(!yeni);
    auto* doviz = new QComboBox(&d);
    doviz->setObjectName(QStringLiteral("DVZ_KOD"));
    doviz->addItems(DovizKodlari(ctx.Database1, ctx.YerelPara));
    KayitliMetniGoster(doviz, h.DOVIZ_KODU.isEmpty() ? ctx.YerelPara : h.DOVIZ_KODU);
    doviz->setEnabled(yeni);
    auto* iban = new QLineEdit(h.IBAN, &d);
    iban->setObjectName(QStringLiteral("IBAN"));
    iban->setMaxLength(36);
    auto* komisyon = new QDoubleSpinBox(&d);
    komisyon->setObjectName(QStringLiteral("KOMISYON"));
    komisyon->setRange(0, 100);
    komisyon->setDecimals(2);
    SayiGoster(komisyon, h.KOMISYON);
    form->addRow(QStringLiteral("Hesap Adı"), ad);
    form->addRow(QStringLiteral("Hesap Türü"), tur);
    form->addRow(QStringLiteral("Hesap No"), no);
    form->addRow(QStringLiteral("Döviz"), doviz);
    form->addRow(QStringLiteral("IBAN"), iban);
    form->addRow(QStringLiteral("Kredi Kartı K&omisyonu%"), komisyon);
    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    form->addRow(dugmeler);
    QObject::connect(dugmeler, &QDialogButtonBox::rejected, &d, &QDialog::reject); // unguarded: ui only
    QObject::connect(dugmeler, &QDialogButtonBox::accepted, &d, Guarded([&] {
                         BankaHesabi y = h;
                         y.HESAP_ADI = ad->text();
                         y.HESAR_TURU = tur->currentData().toString();
                         y.HESAP_NO = no->text().trimmed();
                         y.DOVIZ_KODU = doviz->currentText();
                         y.IBAN = iban->text();
                         y.KOMISYON = SayiDegeri(komisyon);
                         BankaHesabiKaydet(ctx, ctx.Database1, y, yeni);
                         h = y;
                         d.accept();
                     }));
    d.resize(440, 240);
    return d.exec() == QDialog::Accepted;
}

} // namespace

TFormBankaBr::TFormBankaBr(SessionContext& ctx, int mode, const QString& tipUyumu, const QString& tipDoviz,
                           QWidget* parent)
    : QDialog(parent), TipUYUMU(tipUyumu), TipDOVIZ(tipDoviz), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    setObjectName(QStringLiteral("FormBankaBr"));
    setWindowTitle(QStringLiteral("BANKA KAYITLARI"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurArama());
    auto* bol = new QSplitter(Qt::Vertical, this);
    bol->addWidget(kurBankalar());
    bol->addWidget(kurHesaplar());
    lay->addWidget(bol, 1);
    lay->addLayout(kurDugmeler());
    // Ctrl+Delete deletes in the list that has the focus.
    TusDugmeyeBasar(GridBanka, QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnBankaSil);
    TusDugmeyeBasar(GridHesap, QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnHesapSil);
    bankalariYukle();
    resize(1000, 640);
}

QWidget* TFormBankaBr::kurArama()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    EditArananKod = new QLineEdit(w);
    EditArananKod->setObjectName(QStringLiteral("EditArananKod"));
    EditArananAd = new QLineEdit(w);
    EditArananAd->setObjectName(QStringLiteral("EditArananAd"));
    // The captions' shortcuts move into their fields.
    auto* kodEtiket = new QLabel(QStringLiteral("Aranan K&od"), w);
    kodEtiket->setBuddy(EditArananKod);
    auto* adEtiket = new QLabel(QStringLiteral("Aranan &Banka Adı"), w);
    adEtiket->setBuddy(EditArananAd);
    l->addWidget(kodEtiket);
    l->addWidget(EditArananKod);
    l->addWidget(adEtiket);
    l->addWidget(EditArananAd);
    // In the picker Enter picks from either field, as anywhere on the form.
    for (QLineEdit* e : {EditArananKod, EditArananAd})
        connect(e, &QLineEdit::returnPressed, this, Guarded([this] {
                    if (m_mode == 1)
                        BtnSecClick();
                }));
    // The nearest code at or after the typed text; the first name that begins with it.
    connect(EditArananKod, &QLineEdit::textEdited, this, Guarded([this](const QString& t) {
                for (int r = 0; r < m_bankalar.size(); ++r)
                    if (m_bankalar[r].BANKA_KOD >= t) {
                        GridBanka->selectRow(r);
                        return;
                    }
            }));
    connect(EditArananAd, &QLineEdit::textEdited, this, Guarded([this](const QString& t) {
                const QString aranan = Dialect::turkishUpper(t);
                for (int r = 0; r < m_bankalar.size(); ++r)
                    if (Dialect::turkishUpper(m_bankalar[r].BANKA_ADI).startsWith(aranan)) {
                        GridBanka->selectRow(r);
                        return;
                    }
            }));
    return w;
}

QWidget* TFormBankaBr::kurBankalar()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    GridBanka = BankaTablosu(w, "GridBanka", {QStringLiteral("Banka Kodu"), QStringLiteral("Banka adı"),
                                              QStringLiteral("Banka Şubesi")});
    GridBankaToplam = BankaTablosu(w, "GridBankaToplam",
                                   {QString(), QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak"),
                                    QStringLiteral("Bakiye"), QStringLiteral("Toplam Borç $"),
                                    QStringLiteral("Toplam Alacak $"), QStringLiteral("Bakiye $")});
    GridBankaToplam->setMaximumHeight(120);
    // The banks and the accounts stand in the order of the lists the window reads them by.
    SiralanabilirYap(GridBanka, [this](const QList<int>& eskiSira) { SirayaKoy(m_bankalar, eskiSira); });
    SiralamaYok(GridBankaToplam, QStringLiteral("three fixed rows of totals: the bank, the account, the general balance"));
    l->addWidget(GridBanka, 1);
    l->addWidget(GridBankaToplam);
    connect(GridBanka, &QTableWidget::itemSelectionChanged, this, Guarded([this] { hesaplariYukle(); }));
    // Opened to pick, a double click or Enter on a bank or on its totals picks
    // the current account.
    for (QTableWidget* g : {GridBanka, GridBankaToplam}) {
        connect(g, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                    if (m_mode == 1)
                        BtnSecClick();
                }));
        EnterIleCiftTikla(g);
    }
    return w;
}

QWidget* TFormBankaBr::kurHesaplar()
{
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    GridHesap = BankaTablosu(Sayfalar, "GridHesap",
                             {QStringLiteral("Hesap Adı"), QStringLiteral("Hesap Türü"), QStringLiteral("Hesap No"),
                              QStringLiteral("IBAN"), QStringLiteral("Döviz"), QStringLiteral("Valör")});
    // The value days are kept but never shown.
    GridHesap->setColumnHidden(5, true);
    SiralanabilirYap(GridHesap, [this](const QList<int>& eskiSira) { SirayaKoy(m_hesaplar, eskiSira); });
    Sayfalar->addTab(GridHesap, QStringLiteral("Bankanın Hesapları"));
    auto* kodlar = new QWidget(Sayfalar);
    auto* form = new QFormLayout(kodlar);
    const QStringList basliklar = {
        QStringLiteral("Banka Cari Hesap Muh.Kodu"), QStringLiteral("Tahsil Senetleri Muh.kodu"),
        QStringLiteral("Kesilen Çekler Muh.Kodu"),   QStringLiteral("Takas Çekleri Muh.Kodu"),
        QStringLiteral("Teminat Senetleri Muh.Kodu"), QStringLiteral("Senet Karşılığı Kredi MuhKodu"),
        QStringLiteral("Teminat Çekleri Muh.Kodu"),  QStringLiteral("Çek Karşılığı Kredi Muh.Kodu"),
        QStringLiteral("Masraf Hesabı Muh.Kodu")};
    for (int i = 0; i < 9; ++i) {
        MuhKodlari[i] = new QLineEdit(kodlar);
        MuhKodlari[i]->setObjectName(BankaMuhKodKolonlari().at(i));
        MuhKodlari[i]->setMaxLength(30);
        // A code comes from the chart through its "Seç" button, never typed.
        MuhKodlari[i]->setReadOnly(true);
        auto* sec = KomutDugmesi(kodlar, "BtnMuhKodSec", QStringLiteral("Seç"));
        sec->setObjectName(QStringLiteral("BtnSec_") + BankaMuhKodKolonlari().at(i));
        sec->setEnabled(MuhasebeHesapSecVar() && RightChanges(m_ctx.AktifKullanici.diger09));
        connect(sec, &QPushButton::clicked, this, Guarded([this, i] { muhKoduSec(i); }));
        auto* satir = new QHBoxLayout;
        satir->addWidget(MuhKodlari[i], 1);
        satir->addWidget(sec);
        form->addRow(basliklar.at(i), satir);
    }
    Sayfalar->addTab(kodlar, QStringLiteral("Hesabın Muhasebe Kodları"));
    GridDovizToplam = BankaTablosu(Sayfalar, "GridDovizToplam",
                                   {QStringLiteral("Döviz"), QStringLiteral("Toplam Borç Dvz"),
                                    QStringLiteral("Toplam Alacak Dvz"), QStringLiteral("Bakiye")});
    SiralanabilirYap(GridDovizToplam);
    GridDovizToplam->setToolTip(QStringLiteral("Hesabın Döviz Cinsine Göre Toplamları"));
    Sayfalar->addTab(GridDovizToplam, QStringLiteral("Hesabın Döviz Bazında Bakiyeleri"));
    connect(GridHesap, &QTableWidget::itemSelectionChanged, this, Guarded([this] { toplamlariYukle(); }));
    connect(GridHesap, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                if (m_mode == 1)
                    BtnSecClick();
            }));
    EnterIleCiftTikla(GridHesap);
    return Sayfalar;
}

QLayout* TFormBankaBr::kurDugmeler()
{
    auto* l = new QHBoxLayout;
    using F = TFormBankaBr;
    const RightField hak = &t_user::diger09;
    const FormKomutu<F> komutlar[] = {
        {&F::BtnBankaEkle, "BtnBankaEkle", "Banka Ekle", {}, RightRule::adds(hak), &F::BtnBankaEkleClick},
        {&F::BtnBankaDuzelt, "BtnBankaDuzelt", "Banka Düzelt", {}, RightRule::changes(hak), &F::BtnBankaDuzeltClick},
        {&F::BtnBankaSil, "BtnBankaSil", "Banka Sil", {}, RightRule::deletes(hak), &F::BtnBankaSilClick},
        {&F::BtnHesapEkle, "BtnHesapEkle", "Hesap Ekle", {}, RightRule::adds(hak), &F::BtnHesapEkleClick},
        {&F::BtnHesapDuzelt, "BtnHesapDuzelt", "Hesap Düzelt", {}, RightRule::changes(hak), &F::BtnHesapDuzeltClick},
        {&F::BtnHesapSil, "BtnHesapSil", "Hesap Sil", {}, RightRule::deletes(hak), &F::BtnHesapSilClick},
        {&F::BtnHesapHareketleri, "BtnHesapHareketleri", "Hesap &Hareketleri", {}, {}, &F::BtnHesapHareketleriClick},
        {&F::BtnAylikRapor, "BtnAylikRapor", "&Aylık Rapor", {}, {}, &F::BtnAylikRaporClick},
        {&F::BtnSec, "BtnSec", "Hesap No &Seç", {}, {}, &F::BtnSecClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, l);
    BtnSec->setEnabled(m_mode == 1);
    BtnSec->setVisible(m_mode == 1);
    l->addStretch();
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    l->addWidget(BtnKapat);
    return l;
}

void TFormBankaBr::bankalariYukle(const QString& konum)
{
    m_bankalar = Bankalar(m_db);
    const QSignalBlocker b(GridBanka);
    SiralamayiBirak(GridBanka);
    GridBanka->setRowCount(int(m_bankalar.size()));
    int secili = m_bankalar.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_bankalar.size(); ++r) {
        BankaHucre(GridBanka, r, 0, m_bankalar[r].BANKA_KOD);
        BankaHucre(GridBanka, r, 1, m_bankalar[r].BANKA_ADI);
        BankaHucre(GridBanka, r, 2, m_bankalar[r].BANKA_SUBE);
        if (m_bankalar[r].BANKA_KOD == konum)
            secili = r;
    }
    KolonlariAyarla(GridBanka);
    if (secili >= 0)
        GridBanka->selectRow(secili);
    hesaplariYukle();
}

void TFormBankaBr::hesaplariYukle(const QString& konum)
{
    m_hesaplar = bankaKod().isEmpty() ? QList<BankaHesabi>{} : BankaHesaplari(m_db, bankaKod());
    {
        const QSignalBlocker b(GridHesap);
        SiralamayiBirak(GridHesap);
        GridHesap->setRowCount(int(m_hesaplar.size()));
        int secili = m_hesaplar.isEmpty() ? -1 : 0;
        for (int r = 0; r < m_hesaplar.size(); ++r) {
            const auto& h = m_hesaplar[r];
            BankaHucre(GridHesap, r, 0, h.HESAP_ADI);
            BankaHucre(GridHesap, r, 1, HesapTuruMetni(h.HESAR_TURU));
            BankaHucre(GridHesap, r, 2, h.HESAP_NO);
            BankaHucre(GridHesap, r, 3, h.IBAN);
            BankaHucre(GridHesap, r, 4, h.DOVIZ_KODU);
            BankaHucre(GridHesap, r, 5, QString::number(h.VALOR), true);
            if (h.HESAP_NO == konum)
                secili = r;
        }
        KolonlariAyarla(GridHesap);
        if (secili >= 0)
            GridHesap->selectRow(secili);
    }
    toplamlariYukle();
}

void TFormBankaBr::toplamlariYukle()
{
    const auto satirYaz = [this](int r, const QString& ad, const BankaToplami& t) {
        BankaHucre(GridBankaToplam, r, 0, ad);
        BankaHucre(GridBankaToplam, r, 1, FormatMoney(t.borc, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 2, FormatMoney(t.alacak, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 3, BankaBakiyeMetni(t.bakiye()), true);
        BankaHucre(GridBankaToplam, r, 4, FormatMoney(t.borcUsd, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 5, FormatMoney(t.alacakUsd, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 6, BankaBakiyeMetni(t.bakiyeUsd()), true);
    };
    GridBankaToplam->setRowCount(3);
    satirYaz(0, QStringLiteral("Bankanın"), bankaKod().isEmpty() ? BankaToplami{} : BankaToplamiOku(m_db, bankaKod()));
    const int r = GridHesap->currentRow();
    const BankaHesabi* h = r >= 0 && r < m_hesaplar.size() ? &m_hesaplar[r] : nullptr;
    const BankaBakiyeleri b = h ? BankaBakiyeleriOku(m_db, h->BANKA_KOD, h->HESAP_NO) : BankaBakiyeleri{};
    // The account's row is its cash balance: a customer's cheque or note
    // given to the bank stands in the account's movements from that day, but
    // counts as money only once collected. The general balance beside it
    // adds the papers still in clearing, as the statement does, so that the
    // two figures and the movements can be read against each other.
    satirYaz(1, QStringLiteral("Hesabın"), b.nakitToplam);
    satirYaz(2, QStringLiteral("Genel Hesap Toplamı"), b.genelToplam);
    GridBankaToplam->item(1, 0)->setToolTip(
        QStringLiteral("Nakit Hesap Toplamı (C.Hesap+Tahsil Olunmuşlar): tahsil edilmemiş çek ve senetler hariç"));
    GridBankaToplam->item(2, 0)->setToolTip(
        QStringLiteral("Genel Hesap Toplamı (Nakit.Hesap+Tahsil Olunmamış Takas Ç.S.leri)"));
    GridBankaToplam->setWordWrap(false);
    GridBankaToplam->resizeColumnToContents(0);
    SiralamayiBirak(GridDovizToplam);
    GridDovizToplam->setRowCount(int(b.nakit.size()));
    for (int i = 0; i < b.nakit.size(); ++i) {
        BankaHucre(GridDovizToplam, i, 0, b.nakit[i].doviz);
        BankaHucre(GridDovizToplam, i, 1, FormatMoney(b.nakit[i].borcDvz, MoneyDisplayFormat()), true);
        BankaHucre(GridDovizToplam, i, 2, FormatMoney(b.nakit[i].alacakDvz, MoneyDisplayFormat()), true);
        const double bk = b.nakit[i].bakiyeDvz();
        BankaHucre(GridDovizToplam, i, 3,
                   qRound64(bk * 100) == 0 ? QStringLiteral("---")
                                           : FormatMoney(qAbs(bk), MoneyDisplayFormat()) +
                                                 (bk > 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)")),
                   true);
    }
    for (int i = 0; i < 9; ++i) {
        const QString kodlar[] = {h ? h->MUH_CHES : QString(),    h ? h->MUH_TAHSEN : QString(),
                                  h ? h->MUH_KESCEK : QString(),  h ? h->MUH_TAKCEK : QString(),
                                  h ? h->MUH_TEMSEN : QString(),  h ? h->MUH_SENKRED : QString(),
                                  h ? h->MUH_TEMCEK : QString(),  h ? h->MUH_CEKREDI : QString(),
                                  h ? h->MUH_KOMISYON : QString()};
        MuhKodlari[i]->setText(kodlar[i]);
    }
}

QString TFormBankaBr::bankaKod() const
{
    const int r = GridBanka->currentRow();
    return r >= 0 && r < m_bankalar.size() ? m_bankalar[r].BANKA_KOD : QString();
}

QString TFormBankaBr::hesapNo() const
{
    const int r = GridHesap->currentRow();
    return r >= 0 && r < m_hesaplar.size() ? m_hesaplar[r].HESAP_NO : QString();
}

void TFormBankaBr::konumlan(const QString& banka, const QString& hesap)
{
    for (int r = 0; r < m_bankalar.size(); ++r)
        if (m_bankalar[r].BANKA_KOD == banka)
            GridBanka->selectRow(r);
    for (int r = 0; r < m_hesaplar.size(); ++r)
        if (m_hesaplar[r].HESAP_NO == hesap)
            GridHesap->selectRow(r);
}

void TFormBankaBr::BtnBankaEkleClick()
{
    BankaKaydi b;
    if (bankaKarti(m_ctx, this, b, true))
        bankalariYukle(b.BANKA_KOD);
}

void TFormBankaBr::BtnBankaDuzeltClick()
{
    const auto b0 = BankaOku(m_db, bankaKod());
    if (!b0)
        return;
    BankaKaydi b = *b0;
    if (bankaKarti(m_ctx, this, b, false))
        bankalariYukle(b.BANKA_KOD);
}

void TFormBankaBr::BtnBankaSilClick()
{
    if (bankaKod().isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    BankaSil(m_db, bankaKod());
    bankalariYukle();
}

void TFormBankaBr::BtnHesapEkleClick()
{
    if (bankaKod().isEmpty())
        return;
    BankaHesabi h;
    h.BANKA_KOD = bankaKod();
    h.DOVIZ_KODU = m_ctx.YerelPara;
    if (hesapKarti(m_ctx, this, h, true))
        hesaplariYukle(h.HESAP_NO);
}

void TFormBankaBr::BtnHesapDuzeltClick()
{
    const auto h0 = BankaHesabiOku(m_db, bankaKod(), hesapNo());
    if (!h0)
        return;
    BankaHesabi h = *h0;
    if (hesapKarti(m_ctx, this, h, false))
        hesaplariYukle(h.HESAP_NO);
}

void TFormBankaBr::BtnHesapSilClick()
{
    if (hesapNo().isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    BankaHesabiSil(m_db, bankaKod(), hesapNo());
    hesaplariYukle();
}

void TFormBankaBr::muhKoduSec(int i)
{
    const QString hesap = hesapNo();
    if (hesap.isEmpty()) {
        Messages().show(MsgIcon::Warning, QStringLiteral("Lütfen Önce Bankanın Hesaplarını Tanımlayın"), MsgCancel,
                        MsgCancel, windowTitle());
        return;
    }
    const QString kod = MuhasebeHesapSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    // The picked code is stored at once, in its own column only.
    BankaHesabiMuhKoduYaz(m_ctx, m_db, bankaKod(), hesap, BankaMuhKodKolonlari().at(i), kod);
    hesaplariYukle(hesap);
}

void TFormBankaBr::BtnHesapHareketleriClick()
{
    const auto b = BankaOku(m_db, bankaKod());
    if (!b || hesapNo().isEmpty())
        return;
    BankaHesapEkstre(m_ctx, b->BANKA_ADI, b->BANKA_KOD, hesapNo(), this);
    toplamlariYukle();
}

void TFormBankaBr::BtnAylikRaporClick()
{
    if (!bankaKod().isEmpty())
        BankaAylikTutar(m_ctx, bankaKod(), this);
}

void TFormBankaBr::BtnSecClick()
{
    if (m_mode != 1)
        return;
    const int r = GridHesap->currentRow();
    const BankaHesabi* h = r >= 0 && r < m_hesaplar.size() ? &m_hesaplar[r] : nullptr;
    if (const auto m = BankaHesapSecKontrol(h, TipUYUMU, TipDOVIZ)) {
        Messages().show(MsgIcon::Warning, *m, h ? MsgOk : MsgCancel, h ? MsgOk : MsgCancel, windowTitle());
        return;
    }
    secim = BankaParametresi(m_db, *h);
    accept();
}

TBankParam BankaSec(SessionContext& ctx, int mode, const QString& tipUyumu, const QString& tipDoviz,
                    QWidget* parent)
{
    TFormBankaBr f(ctx, mode, tipUyumu, tipDoviz, parent);
    return f.exec() == QDialog::Accepted ? f.secim : TBankParam{};
}

TBankParam BankaHesabiSec(SessionContext& ctx, const QString& bankaKod, QWidget* parent)
{
    TFormBankaBr f(ctx, 1, {}, {}, parent);
    f.konumlan(bankaKod);
    return f.exec() == QDialog::Accepted ? f.secim : TBankParam{};
}

} // namespace tornaly::accounts
