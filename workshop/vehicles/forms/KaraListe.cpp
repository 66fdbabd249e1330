/*
 * Shows and edits Kara Liste records held in the central database. TFormKaralisteBr searches them
 * by customer name and chassis number and fills a sortable grid from the rows it keeps in
 * Satirlar. For a new or selected record it opens TFormKaraListeEdit through karaListeKaydiAc, and
 * it runs the search again after each save or delete. Editing and deleting are allowed only on
 * records that KaraListeKendi accepts for the session's UretBKod. KaraListeBak and KaraListeKaydi
 * are the entry points; each first opens the central connection and shows a warning and stops when
 * that connection is not valid.
 */
#include "workshop/vehicles/forms/KaraListe.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/Siralama.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "services/CentralServices.h"
#include "workshop/vehicles/KaraListe.h"
#include "workshop/vehicles/RecordIo.h"

#include <QComboBox>
#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// One grid column: alan is the row key that karaListeHucre reads, and baslik is the header text.
struct KaraListeSutun {
    const char* alan;
    const char* baslik;
};
// The array order is the grid's column order. The constructor and doldur() size the grid from this
// array, so an entry added here becomes a column with no other change.
const KaraListeSutun kKaraListeSutunlari[] = {
    {"REC_ID", "Kayıt No"},  {"TARIH", "Tarih"},         {"MUS_ADI", "Müşteri Adı"},   {"KISA_NOT", "Şase No"},
    {"RISK", "Risk Değeri"}, {"ONAY", "Durum"},          {"SER_ADI2", "Bayi Adı"},     {"BAYI_PER", "Bayi Personeli"},
    {"USER_NAME", "Durum Per.Adı"}, {"ACIKLAMA", "Açıklama"},
};

// Only the exact keys ONAY and TARIH get a special form; every other key is shown as its trimmed
// text.
QString karaListeHucre(const QVariantMap& r, const char* alan)
{
    const QString a = QString::fromLatin1(alan);
    const QVariant v = r.value(a);
    if (a == QLatin1String("ONAY"))
        return KaraListeDurumAdi(v.toInt());
    if (a == QLatin1String("TARIH"))
        return Query::toDate(v).toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString().trimmed();
}

QString karaListeKaydiAc(SessionContext& ctx, const Db& central, int recId, const QString& ad, QWidget* owner)
{
    // recId 0 means a new record seeded with the given name; any other id is read from the central
    // database.
    QVariantMap kayit = recId == 0 ? KaraListeYeni(ctx, ad) : KaraListeOku(central, recId);
    // An empty map gives an empty result, the same as a cancelled dialog, so callers cannot tell
    // the two cases apart.
    if (kayit.isEmpty())
        return {};
    TFormKaraListeEdit f(ctx, central, kayit, owner);
    RunModal(f);
    // Kaydedilen is set only in BtnKaydetClick, so Vazgeç leaves it as it was when the dialog was
    // built.
    return f.Kaydedilen;
}
} // namespace

TFormKaralisteBr::TFormKaralisteBr(SessionContext& ctx, const Db& central, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_central(central)
{
    setObjectName(QStringLiteral("FormKaralisteBr"));
    setWindowTitle(QStringLiteral("Kara Liste"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    EdMusAdi = new QLineEdit(this);
    EdMusAdi->setObjectName(QStringLiteral("EdMusAdi"));
    EdMusAdi->setMaxLength(100);
    EdSase = new QLineEdit(this);
    EdSase->setObjectName(QStringLiteral("EdSase"));
    EdSase->setMaxLength(17);
    ust->addWidget(new QLabel(QStringLiteral("Müşteri Adı"), this));
    ust->addWidget(EdMusAdi, 2);
    ust->addWidget(new QLabel(QStringLiteral("Şase No"), this));
    ust->addWidget(EdSase, 1);
    lay->addLayout(ust);
    auto* not1 = new QLabel(QStringLiteral("Müşteri Adı ve Şase No birlikte verildiğinde ikisinden birine uyan tüm "
                                           "kayıtlar listelenir."),
                            this);
    not1->setWordWrap(true);
    lay->addWidget(not1);
    Grid = new QTableWidget(0, int(std::size(kKaraListeSutunlari)), this);
    Grid->setObjectName(QStringLiteral("Grid"));
    QStringList basliklar;
    for (const auto& s : kKaraListeSutunlari)
        basliklar << QString::fromUtf8(s.baslik);
    Grid->setHorizontalHeaderLabels(basliklar);
    // After the user sorts, the callback reorders Satirlar by the grid's old row order, keeping
    // Satirlar[i] matched to grid row i, which secili() relies on.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(Satirlar, eskiSira); });
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    lay->addWidget(Grid, 1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    lay->addWidget(LblToplam);
    auto* alt = new QHBoxLayout;
    BtnYeni = new QPushButton(QStringLiteral("&Yeni"), this);
    BtnYeni->setObjectName(QStringLiteral("BtnYeni"));
    BtnDuzenle = new QPushButton(QStringLiteral("&Düzenle"), this);
    BtnDuzenle->setObjectName(QStringLiteral("BtnDuzenle"));
    BtnSil = new QPushButton(QStringLiteral("&Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnCikis = new QPushButton(QStringLiteral("&Çıkış"), this);
    BtnCikis->setObjectName(QStringLiteral("BtnCikis"));
    alt->addStretch(1);
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil, BtnCikis}) {
        // With autoDefault off, no button becomes the dialog's default, so Enter in the search
        // fields runs only Ara() and does not also press a button.
        b->setAutoDefault(false);
        alt->addWidget(b);
    }
    lay->addLayout(alt);
    connect(EdMusAdi, &QLineEdit::returnPressed, this, Guarded([this] { Ara(); }));
    connect(EdSase, &QLineEdit::returnPressed, this, Guarded([this] { Ara(); }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] { BtnYeniClick(); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { BtnDuzenleClick(); }));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { BtnDuzenleClick(); }));
    EnterIleCiftTikla(Grid);
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnCikis, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Fills the grid once from the still empty Satirlar, so the dialog opens with no rows and a
    // zero count until the first search.
    doldur();
    resize(900, 480);
}

void TFormKaralisteBr::Ara()
{
    // KaraListeAra reports through m_kesildi whether the result was cut short; doldur() reads that
    // flag for the count label.
    Satirlar = KaraListeAra(m_central, m_ctx.UretBKod, EdMusAdi->text(), EdSase->text(), &m_kesildi);
    doldur();
}

void TFormKaralisteBr::doldur()
{
    // setRowCount resizes the grid and setItem replaces each cell, so no rows from an earlier
    // search remain.
    Grid->setRowCount(int(Satirlar.size()));
    for (int i = 0; i < Satirlar.size(); ++i)
        for (int c = 0; c < int(std::size(kKaraListeSutunlari)); ++c)
            Grid->setItem(i, c, new QTableWidgetItem(karaListeHucre(Satirlar[i], kKaraListeSutunlari[c].alan)));
    // The first row is made current, so Düzenle and Sil can act without a click.
    if (!Satirlar.isEmpty())
        Grid->setCurrentCell(0, 0);
    QString toplam = QStringLiteral("Kayıt Sayısı: %1").arg(Satirlar.size());
    // When the list was cut, the label says so: with 500 rows it reads "Kayıt Sayısı: 500 (İlk 500
    // satır gösteriliyor; liste kesildi.)".
    if (m_kesildi)
        toplam += QStringLiteral(" (İlk %1 satır gösteriliyor; liste kesildi.)").arg(Satirlar.size());
    LblToplam->setText(toplam);
}

QVariantMap TFormKaralisteBr::secili() const
{
    // Gives an empty map when no row is current or the index is outside Satirlar; callers treat
    // that as nothing selected.
    const int r = Grid->currentRow();
    return r >= 0 && r < Satirlar.size() ? Satirlar[r] : QVariantMap();
}

void TFormKaralisteBr::BtnYeniClick()
{
    // The new record is seeded with the name in the search field. On save, the returned text
    // replaces that field and the search runs again, so the new record shows up.
    const QString ad = karaListeKaydiAc(m_ctx, m_central, 0, EdMusAdi->text().trimmed(), this);
    if (ad.isEmpty())
        return;
    EdMusAdi->setText(ad);
    Ara();
}

void TFormKaralisteBr::BtnDuzenleClick()
{
    const QVariantMap r = secili();
    if (r.isEmpty())
        return;
    // A record that KaraListeKendi rejects for this session's UretBKod is not opened; BtnSilClick
    // makes the same check.
    if (!KaraListeKendi(r, m_ctx.UretBKod)) {
        ShowWarning(QStringLiteral("Yalnız kendi kayıtlarınızı silebilirsiniz!"));
        return;
    }
    // The search runs again only when the edit dialog returns a non-empty result.
    if (!karaListeKaydiAc(m_ctx, m_central, r.value(QStringLiteral("REC_ID")).toInt(), QString(), this).isEmpty())
        Ara();
}

void TFormKaralisteBr::BtnSilClick()
{
    const QVariantMap r = secili();
    if (r.isEmpty())
        return;
    if (!KaraListeKendi(r, m_ctx.UretBKod)) {
        ShowWarning(QStringLiteral("Yalnız kendi kayıtlarınızı silebilirsiniz!"));
        return;
    }
    // Nothing is deleted unless the user answers yes.
    if (!AskYesNo(QStringLiteral("Kayıt Silinsin mi?"), MsgNo))
        return;
    // KaraListeSil is given UretBKod as well as the id; afterwards the grid is refilled from the
    // database.
    KaraListeSil(m_central, m_ctx.UretBKod, r.value(QStringLiteral("REC_ID")).toInt());
    Ara();
}

TFormKaraListeEdit::TFormKaraListeEdit(SessionContext& ctx, const Db& central, QVariantMap kayit, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_central(central), m_kayit(std::move(kayit))
{
    setObjectName(QStringLiteral("FormKaraListeEdit"));
    setWindowTitle(QStringLiteral("Kara Liste"));
    auto* lay = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    // etiket adds a labelled row holding a plain text label with an object name, and sets the
    // given pointer member through the reference so later code can reach the label.
    auto etiket = [&](QLabel*& l, const char* ad, const QString& baslik, const QString& metin) {
        l = new QLabel(metin, this);
        l->setObjectName(QString::fromLatin1(ad));
        f->addRow(baslik, l);
    };
    const int recId = m_kayit.value(QStringLiteral("REC_ID")).toInt();
    // A new record (REC_ID 0) shows a blank number instead of 0.
    etiket(LblRecId, "LblRecId", QStringLiteral("Kayıt No"), recId == 0 ? QString() : QString::number(recId));
    etiket(LblTarih, "LblTarih", QStringLiteral("Tarih"), karaListeHucre(m_kayit, "TARIH"));
    etiket(LblBayi, "LblBayi", QStringLiteral("Bayi"), Trimmed(m_kayit, "BAYI_KOD"));
    etiket(LblBayiPer, "LblBayiPer", QStringLiteral("Bayi Personeli"), Trimmed(m_kayit, "BAYI_PER"));
    // When ONAY_TRH is not null, it follows the status name after two spaces.
    etiket(LblDurum, "LblDurum", QStringLiteral("Durum"),
           KaraListeDurumAdi(m_kayit.value(QStringLiteral("ONAY")).toInt()) +
               (m_kayit.value(QStringLiteral("ONAY_TRH")).isNull() ? QString()
                                                                   : QStringLiteral("  ") +
                                                                         karaListeHucre(m_kayit, "ONAY_TRH")));
    EdMusAdi = new QLineEdit(Trimmed(m_kayit, "MUS_ADI"), this);
    EdMusAdi->setObjectName(QStringLiteral("EdMusAdi"));
    EdMusAdi->setMaxLength(100);
    f->addRow(QStringLiteral("Müşteri Adı"), EdMusAdi);
    EdSase = new QLineEdit(Trimmed(m_kayit, "KISA_NOT"), this);
    EdSase->setObjectName(QStringLiteral("EdSase"));
    EdSase->setMaxLength(30);
    f->addRow(QStringLiteral("Şase No"), EdSase);
    CbRisk = new QComboBox(this);
    CbRisk->setObjectName(QStringLiteral("CbRisk"));
    // The risk values come from KaraListeRiskleri, and the stored RISK text is shown in the combo
    // through KayitliMetniGoster.
    CbRisk->addItems(KaraListeRiskleri());
    KayitliMetniGoster(CbRisk, Trimmed(m_kayit, "RISK"));
    f->addRow(QStringLiteral("Risk Değeri"), CbRisk);
    MemoAciklama = new QPlainTextEdit(m_kayit.value(QStringLiteral("ACIKLAMA")).toString(), this);
    MemoAciklama->setObjectName(QStringLiteral("MemoAciklama"));
    // The memo takes no more than the column holds, so what it shows is what is stored.
    KolonaSigdir(MemoAciklama, m_central, QStringLiteral("KARALISTE"), QStringLiteral("ACIKLAMA"));
    f->addRow(QStringLiteral("Açıklama"), MemoAciklama);
    lay->addLayout(f);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnKaydet = new QPushButton(QStringLiteral("&Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    for (QPushButton* b : {BtnKaydet, BtnVazgec}) {
        b->setAutoDefault(false);
        alt->addWidget(b);
    }
    lay->addLayout(alt);
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded([this] { BtnKaydetClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(520, 360);
}

void TFormKaraListeEdit::BtnKaydetClick()
{
    // Starting from a copy of m_kayit carries the fields the form does not show, such as REC_ID
    // and BAYI_KOD, into KaraListeKaydet unchanged.
    QVariantMap r = m_kayit;
    r[QStringLiteral("MUS_ADI")] = EdMusAdi->text();
    r[QStringLiteral("KISA_NOT")] = EdSase->text();
    // RISK is stored as the text of the chosen item, not as its index.
    r[QStringLiteral("RISK")] = CbRisk->currentText();
    r[QStringLiteral("ACIKLAMA")] = MemoAciklama->toPlainText();
    Kaydedilen = KaraListeKaydet(m_central, m_ctx, r);
    // m_kayit takes the new values only after KaraListeKaydet returns, so if that call does not
    // return normally the dialog keeps the record as it was read.
    m_kayit = r;
    accept();
}

void KaraListeBak(SessionContext& ctx, const QString& musteriAdi, const QString& sase, QWidget* owner)
{
    // central is declared before the dialog, so it stays alive for the whole life of the dialog
    // that uses it.
    const Db central = MerkezBaglantisi(ctx);
    if (!central.isValid()) {
        ShowWarning(QStringLiteral("Merkeze Bağlanılamadı!"));
        return;
    }
    TFormKaralisteBr f(ctx, central, owner);
    f.EdMusAdi->setText(musteriAdi.trimmed());
    f.EdSase->setText(sase.trimmed());
    // The search runs only when a name or chassis number was passed, wrapped in Guard like the
    // dialog's own slot calls; otherwise the dialog opens empty.
    if (!musteriAdi.trimmed().isEmpty() || !sase.trimmed().isEmpty())
        Guard([&f] { f.Ara(); });
    RunModal(f);
}

// Opens one record without the browser: recId 0 creates a new record named varsayilanAd. The
// result is empty when the connection fails, when the record cannot be read or when nothing is
// saved.
QString KaraListeKaydi(SessionContext& ctx, int recId, const QString& varsayilanAd, QWidget* owner)
{
    const Db central = MerkezBaglantisi(ctx);
    if (!central.isValid()) {
        ShowWarning(QStringLiteral("Merkeze Bağlanılamadı!"));
        return {};
    }
    return karaListeKaydiAc(ctx, central, recId, varsayilanAd, owner);
}

} // namespace tornaly::workshop
