#include "util/Utf8.h"
#include "controls/Arayuz.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "context/SessionContext.h"
#include "controls/Arayuz.h"
#include "controls/KayitGezgini.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "help/Yardim.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "messages/Messages.h"
#include "money/Money.h"

#include <QFormLayout>
#include <QKeySequence>
#include <QShortcut>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tornaly::invoicing {

namespace {
using text::S;

// The two table dialogs: the grid over a button row, its commands on the
// left and its pick, close and help on the right.
void tabloDuzeni(QDialog* d, QTableWidget* tablo, std::initializer_list<QPushButton*> sol,
                 std::initializer_list<QPushButton*> sag, int yukseklik, QLayout* ust = nullptr)
{
    auto* satir = new QHBoxLayout;
    for (QPushButton* b : sol)
        satir->addWidget(b);
    satir->addStretch();
    for (QPushButton* b : sag)
        satir->addWidget(b);
    auto* l = new QVBoxLayout(d);
    if (ust)
        l->addLayout(ust);
    l->addWidget(tablo);
    l->addLayout(satir);
    d->resize(560, yukseklik);
}

QPushButton* dugme(QWidget* p, const char* metin, const char* ad)
{
    auto* b = new QPushButton(S(metin), p);
    b->setObjectName(S(ad));
    return b;
}

} // namespace

// ---- TFormFatTani ----

TFormFatTani::TFormFatTani(const SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormFatTani"));
    setWindowTitle(S("Fatura No Tanım"));
    auto* form = new QFormLayout;
    auto edit = [&](const char* ad, bool harf) {
        auto* e = new QLineEdit(this);
        e->setObjectName(S(ad));
        if (harf)
            e->setMaxLength(5);
        return e;
    };
    EditSABITHARF = edit("EditSABITHARF", true);
    EditFATNO = edit("EditFATNO", false);
    EditIRS_HARF = edit("EditIRS_HARF", true);
    EditIRS_NO = edit("EditIRS_NO", false);
    EditIRS_FAT_HARF = edit("EditIRS_FAT_HARF", true);
    EditIRS_FAT_NO = edit("EditIRS_FAT_NO", false);
    form->addRow(S("Fatura Sabit Başlangıç &Harfleri"), EditSABITHARF);
    form->addRow(S("&Fatura Başlangıç No"), EditFATNO);
    form->addRow(S("İrsaliye Sabit Başlangıç Harfleri"), EditIRS_HARF);
    form->addRow(S("İrsaliye Başlangıç No"), EditIRS_NO);
    form->addRow(S("İrsaliyeli Fatura Sabit Baş. Harf."), EditIRS_FAT_HARF);
    form->addRow(S("İrsaliyeli Fatura Başlangıç No"), EditIRS_FAT_NO);
    const FatTaniDegerleri d = m_okunan = FatTaniOku(ctx.Database1);
    EditSABITHARF->setText(d.SABITHARF);
    EditFATNO->setText(QString::number(d.FATNO, 'f', 0));
    EditIRS_HARF->setText(d.IRS_HARF);
    EditIRS_NO->setText(QString::number(d.IRS_NO, 'f', 0));
    EditIRS_FAT_HARF->setText(d.IRS_FAT_HARF);
    EditIRS_FAT_NO->setText(QString::number(d.IRS_FAT_NO, 'f', 0));
    auto* sakla = dugme(this, "&Sakla", "BtnSakla");
    auto* vazgec = dugme(this, "&Vazgeç", "BtnVazgec");
    connect(sakla, &QPushButton::clicked, this, Guarded([this] { BtnSaklaClick(); }));
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(sakla);
    b->addWidget(vazgec);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(b);
}

void TFormFatTani::BtnSaklaClick()
{
    FatTaniDegerleri d;
    // The numbers are read as every figure of the program ("12.345" is
    // twelve thousand three hundred and forty-five); a number is whole and
    // not below zero.
    const auto tamSayi = [](const QLineEdit* e, double* deger) {
        return ParseMoney(e->text().trimmed(), deger) && *deger >= 0 && std::floor(*deger) == *deger;
    };
    d.SABITHARF = EditSABITHARF->text();
    d.IRS_HARF = EditIRS_HARF->text();
    d.IRS_FAT_HARF = EditIRS_FAT_HARF->text();
    for (const auto& [e, deger] : {std::pair{EditFATNO, &d.FATNO}, std::pair{EditIRS_NO, &d.IRS_NO},
                                   std::pair{EditIRS_FAT_NO, &d.IRS_FAT_NO}}) {
        if (!tamSayi(e, deger)) {
            ShowError(S("Geçerli bir sayı yazınız."));
            e->setFocus();
            return;
        }
    }
    FatTaniYaz(m_ctx.Database1, d, m_okunan);
    accept();
}

// ---- ready texts ----

TFormHazirMetin::TFormHazirMetin(const SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormHazirMetin"));
    setWindowTitle(S("HAZIR METİNLER"));
    setProperty("Tag", mode);
    cxGrid1 = new QTableWidget(this);
    cxGrid1->setObjectName(S("cxGrid1"));
    cxGrid1->setColumnCount(1);
    cxGrid1->setHorizontalHeaderLabels({S("Açıklama")});
    SiralanabilirYap(cxGrid1);
    cxGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    cxGrid1->verticalHeader()->hide();
    // Letters typed on the list find the text that begins with them; a text is
    // changed through F2 (or a double click while nothing is picked), never by
    // a letter typed over it.
    cxGrid1->setEditTriggers(mode == 1 ? QAbstractItemView::EditKeyPressed
                                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    auto* yeni = dugme(this, "Yeni Kayıt", "BtnYeni");
    auto* sil = dugme(this, "Kayıt Sil", "BtnSil");
    auto* sec = dugme(this, "&Seç", "BtnSec");
    auto* kapat = dugme(this, "Kapat", "BtnKapat");
    sec->setVisible(mode == 1);
    connect(yeni, &QPushButton::clicked, this, Guarded([this] {
        // The new row goes at the bottom: the list is no longer in the header's order.
        SiralamayiBirak(cxGrid1);
        // Opening the empty row is not a change the clerk made: only the text
        // committed from its editor is stored (or refused when empty).
        const int r = cxGrid1->rowCount();
        auto* it = new QTableWidgetItem;
        it->setData(Qt::UserRole, 0);
        m_yukleniyor = true;
        cxGrid1->insertRow(r);
        cxGrid1->setItem(r, 0, it);
        m_yukleniyor = false;
        cxGrid1->setCurrentItem(it);
        cxGrid1->editItem(it);
    }));
    connect(cxGrid1, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* it) {
        if (m_yukleniyor)
            return;
        // A row without text is not stored: the clerk is told, and the list
        // shows again what is stored.
        Guard([&] {
            HazirMetin m{it->data(Qt::UserRole).toInt(), it->text()};
            if (!HazirMetinYaz(m_ctx.Database1, m))
                throw IslemReddi(S("Açıklama boş olamaz."), MsgIcon::Warning);
        });
        yukle();
    }));
    connect(sil, &QPushButton::clicked, this, Guarded([this] {
        auto* it = cxGrid1->currentItem();
        if (!it || AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
            return;
        Guard([&] {
            HazirMetinSil(m_ctx.Database1, it->data(Qt::UserRole).toInt());
            yukle();
        });
    }));
    const auto sec1 = [this] {
        auto* it = cxGrid1->currentItem();
        if (!it || property("Tag").toInt() != 1)
            return;
        secilen = it->text();
        accept();
    };
    connect(sec, &QPushButton::clicked, this, Guarded(sec1));
    connect(cxGrid1, &QTableWidget::itemDoubleClicked, this, Guarded(sec1));
    EnterIleCiftTikla(cxGrid1);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    tabloDuzeni(this, cxGrid1, {yeni, sil}, {sec, kapat}, 380);
    yukle();
}

void TFormHazirMetin::yukle()
{
    m_yukleniyor = true;
    SiralamayiBirak(cxGrid1);
    const QList<HazirMetin> liste = HazirMetinler(m_ctx.Database1);
    cxGrid1->setRowCount(int(liste.size()));
    for (int i = 0; i < liste.size(); ++i) {
        auto* it = new QTableWidgetItem(liste[i].MT_ACIKLA);
        it->setData(Qt::UserRole, liste[i].MT_ID);
        cxGrid1->setItem(i, 0, it);
    }
    m_yukleniyor = false;
}

QString SelectHazirMetin(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormHazirMetin d(ctx, mode, parent);
    return d.exec() == QDialog::Accepted ? d.secilen : QString();
}

// ---- discount rates ----

namespace {

// A cell of a discount rate's row as the grid shows it.
QString iskontoHucresi(const IskontoOrani& o, int kolon)
{
    switch (kolon) {
    case 0: return QString::number(o.ISK_NO);
    case 1: return QString::number(o.ISK_GUN);
    case 2: return FormatMoney(o.ISK_ORAN, S(",0.##"));
    default: return o.ACIKLAMA;
    }
}

// The day count (a whole number) and the rate typed on a row into `o`; a
// rate shown as stored keeps its stored figure. False, with the message,
// when either is no number.
bool gunVeOranOku(const QString& gunMetni, const QString& oranMetni, const IskontoOrani* kayitli, IskontoOrani& o)
{
    double gun = 0;
    if (!SayiOku(gunMetni, &gun))
        return false;
    if (gun != std::floor(gun)) {
        ShowError(SayiDegilMesaji(gunMetni));
        return false;
    }
    o.ISK_GUN = int(gun);
    if (kayitli && oranMetni == iskontoHucresi(*kayitli, 2)) {
        o.ISK_ORAN = kayitli->ISK_ORAN;
        return true;
    }
    return SayiOku(oranMetni, &o.ISK_ORAN);
}

} // namespace

TFormIskontoBr::TFormIskontoBr(const SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormIskontoBr"));
    setWindowTitle(S("İSKONTO ORANLARI KAYITLARI"));
    setProperty("Tag", mode);
    cxGrid1 = new QTableWidget(this);
    cxGrid1->setObjectName(S("cxGrid1"));
    cxGrid1->setColumnCount(4);
    cxGrid1->setHorizontalHeaderLabels({S("No"), S("Gün"), S("İskonto %"), S("Açıklama")});
    SiralanabilirYap(cxGrid1);
    cxGrid1->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    cxGrid1->verticalHeader()->hide();
    // "Açıklama" takes no more than its column holds.
    KolonaSigdir(cxGrid1, 3, m_ctx.Database1, S("ISKORAN"), S("ACIKLAMA"));
    auto* yeni = dugme(this, "Yeni Kayıt", "BtnYeni");
    auto* sil = dugme(this, "Kayıt Sil", "BtnSil");
    sil->setToolTip(S("Ctrl Delete Tuşu"));
    // Ctrl+Delete presses "Kayıt Sil" at once (a button's own shortcut clicks it later).
    auto* silTusu = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete), this);
    connect(silTusu, &QShortcut::activated, sil, &QPushButton::click); // unguarded: ui only
    auto* degistir = dugme(this, "Değiştir", "BtnDegistir");
    auto* sec = dugme(this, "Seç", "BtnSec");
    auto* kapat = dugme(this, "Kapat", "BtnKapat");
    auto* yardim = dugme(this, "Yardım", "BtnYardim");
    sec->setVisible(mode == 1);
    // Rows are changed in the grid itself: "Değiştir" opens the current row's rate.
    connect(degistir, &QPushButton::clicked, this, Guarded([this] {
        const int r = cxGrid1->currentRow();
        if (r < 0 || !cxGrid1->item(r, 2))
            return;
        cxGrid1->setCurrentCell(r, 2);
        cxGrid1->editItem(cxGrid1->item(r, 2));
    }));
    connect(yardim, &QPushButton::clicked, this, Guarded([this] { YardimAc(this); }));
    connect(yeni, &QPushButton::clicked, this, Guarded([this] { yeniSatir(); }));
    connect(cxGrid1, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* it) { satirDegisti(it); }));
    cxGrid1->installEventFilter(this);
    connect(sil, &QPushButton::clicked, this, Guarded([this] {
        const int r = cxGrid1->currentRow();
        if (r < 0 || AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
            return;
        Guard([&] {
            IskontoOraniSil(m_ctx.Database1, cxGrid1->item(r, 0)->text().toInt());
            yukle();
        });
    }));
    const auto sec1 = [this] {
        const int r = cxGrid1->currentRow();
        if (r < 0 || property("Tag").toInt() != 1)
            return;
        secilen = cxGrid1->item(r, 0)->text().toInt();
        accept();
    };
    connect(sec, &QPushButton::clicked, this, Guarded(sec1));
    connect(cxGrid1, &QTableWidget::itemDoubleClicked, this, Guarded(sec1));
    if (mode == 1)
        EnterIleCiftTikla(cxGrid1);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // The navigator: first, prior, next, last, and the rates read again.
    auto* gezgin = new QHBoxLayout;
    KayitGezginiKur(cxGrid1, gezgin);
    auto* yenile = GezginDugmesi(this, "BtnYenile", S("Yenile"), S("Yenile"));
    gezgin->addWidget(yenile);
    gezgin->addStretch();
    connect(yenile, &QPushButton::clicked, this, Guarded([this] {
        const int r = cxGrid1->currentRow();
        yukle();
        cxGrid1->setCurrentCell(std::min(std::max(r, 0), cxGrid1->rowCount() - 1), 0);
    }));
    tabloDuzeni(this, cxGrid1, {yeni, degistir, sil}, {sec, kapat, yardim}, 320, gezgin);
    yukle();
    if (cxGrid1->rowCount() > 0)
        cxGrid1->setCurrentCell(0, 0);
}

void TFormIskontoBr::yeniSatir()
{
    const int son = cxGrid1->rowCount() - 1;
    if (son >= 0 && cxGrid1->item(son, 0) && !m_kayitli.contains(cxGrid1->item(son, 0)->text().toInt())) {
        cxGrid1->setCurrentCell(son, 2);
        return;
    }
    m_yukleniyor = true;
    SiralamayiBirak(cxGrid1);
    const int r = cxGrid1->rowCount();
    cxGrid1->insertRow(r);
    int enBuyuk = 0;
    for (const IskontoOrani& o : IskontoOranlari(m_ctx.Database1))
        enBuyuk = std::max(enBuyuk, o.ISK_NO);
    cxGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(enBuyuk + 1)));
    for (int c = 1; c < 4; ++c)
        cxGrid1->setItem(r, c, new QTableWidgetItem);
    m_yukleniyor = false;
    cxGrid1->setCurrentCell(r, 2);
    cxGrid1->editItem(cxGrid1->item(r, 2));
}

void TFormIskontoBr::satirDegisti(QTableWidgetItem* it)
{
    if (m_yukleniyor)
        return;
    const int r = it->row();
    const auto txt = [&](int c) { return cxGrid1->item(r, c) ? cxGrid1->item(r, c)->text() : QString(); };
    IskontoOrani o;
    bool ok = false;
    o.ISK_NO = txt(0).toInt(&ok);
    if (!ok)
        return;
    const auto saklanan = m_kayitli.constFind(o.ISK_NO);
    const IskontoOrani* kayitli = saklanan != m_kayitli.cend() ? &*saklanan : nullptr;
    if (!gunVeOranOku(txt(1), txt(2), kayitli, o)) {
        // The cell typed shows what the row holds again.
        m_yukleniyor = true;
        it->setText(kayitli ? iskontoHucresi(*kayitli, it->column()) : QString());
        m_yukleniyor = false;
        return;
    }
    o.ACIKLAMA = txt(3);
    if (Guard([&] { IskontoOraniYaz(m_ctx.Database1, o); })) {
        m_kayitli.insert(o.ISK_NO, o);
        // The row shows what was stored, as the list read again shows it.
        m_yukleniyor = true;
        for (int c = 1; c < 4; ++c)
            if (cxGrid1->item(r, c))
                cxGrid1->item(r, c)->setText(iskontoHucresi(o, c));
        m_yukleniyor = false;
        return;
    }
    // Refused: the cell shows what the row holds, never a text the table does not.
    m_yukleniyor = true;
    it->setText(kayitli ? iskontoHucresi(*kayitli, it->column()) : QString());
    m_yukleniyor = false;
}

bool TFormIskontoBr::eventFilter(QObject* o, QEvent* e)
{
    if (o == cxGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier && cxGrid1->rowCount() > 0 &&
        cxGrid1->currentRow() == cxGrid1->rowCount() - 1) {
        Guard([&] { yeniSatir(); });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TFormIskontoBr::yukle()
{
    m_yukleniyor = true;
    SiralamayiBirak(cxGrid1);
    const QList<IskontoOrani> liste = IskontoOranlari(m_ctx.Database1);
    cxGrid1->setRowCount(int(liste.size()));
    m_kayitli.clear();
    for (int i = 0; i < liste.size(); ++i) {
        const IskontoOrani& o = liste[i];
        m_kayitli.insert(o.ISK_NO, o);
        for (int c = 0; c < 4; ++c)
            cxGrid1->setItem(i, c, new QTableWidgetItem(iskontoHucresi(o, c)));
    }
    m_yukleniyor = false;
}

int SelectIskonto(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormIskontoBr d(ctx, mode, parent);
    return d.exec() == QDialog::Accepted ? d.secilen : -1;
}

} // namespace tornaly::invoicing
