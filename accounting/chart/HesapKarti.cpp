/*
 * Edits or creates one ledger account card. The constructor reads the chart parameters that size
 * and show the level fields, loads the record unless the card is new, and fills the fields either
 * from the caller's prefix or from that record; an existing card's code parts are read-only. An
 * event filter limits what can be typed into the code parts and pads them when focus leaves, and
 * leaving Kebir sets the balance sheet type. BtnSaklaClick builds the record, HesapKaydet stores
 * it, and HesapKarti returns the saved code when the dialog is accepted.
 */
#include "accounting/chart/HesapKarti.h"

#include "accounting/chart/MasMer.h"
#include "connection/DialogRunner.h"
#include "controls/KayitliKod.h"
#include "dm/DATA1.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {

// Button ids follow the caption order from 0 upward, so an id is also the index into
// bakiyeHarfleri or bilancoHarfleri.
QButtonGroup* secenekler(QWidget* sahip, QGroupBox* kutu, const QStringList& basliklar)
{
    auto* g = new QButtonGroup(sahip);
    auto* l = new QHBoxLayout(kutu);
    for (int i = 0; i < basliklar.size(); ++i) {
        auto* r = new QRadioButton(basliklar.at(i), kutu);
        g->addButton(r, i);
        l->addWidget(r);
    }
    return g;
}

// In both lists, index 2 is the fallback on load and on save.
const QStringList bakiyeHarfleri = {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("I")};
const QStringList bilancoHarfleri = {QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("-")};

} // namespace

TFormHesapKarti::TFormHesapKarti(SessionContext& ctx, const QString& kod, int kebir, const QString& muavin,
                                 const QString& tali, bool yeni, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1), m_yeni(yeni)
{
    setObjectName(QStringLiteral("FormHesapKarti"));
    setWindowTitle(QStringLiteral("Hesap Kodları Tanımı"));
    // The parameters are loaded for the session first and then read from this connection into
    // m_param, which sets the field lengths and the visible levels below.
    HesapParametreleriniYukle(ctx);
    m_param = HesapParametreleriOku(m_db);
    if (!yeni)
        m_kayit = HesapOku(m_db, kod).value_or(HesapKaydi{});

    auto alan = [this](const char* ad, int uzunluk) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(ad));
        if (uzunluk > 0)
            e->setMaxLength(uzunluk);
        return e;
    };
    EditKebir = alan("EditKebir", 3);
    // A zero digit count becomes 1, so the field still gets a one-character limit rather than
    // none.
    EditMuavin = alan("EditMuavin", qMax(1, m_param.muavinHane));
    EditTali = alan("EditTali", qMax(1, m_param.taliHane));
    EditDetay = alan("EditDetay", qMax(1, m_param.detayHane));
    EditHesapAdi = alan("EditHesapAdi", 79);
    EditAciklama = alan("EditAciklama", 65);
    EditMasrafM = alan("EditMasrafM", 17);
    EditBirim = alan("EditBirim", 5);
    ComboKurFark = new QComboBox(this);
    ComboKurFark->setObjectName(QStringLiteral("ComboKurFark"));
    // The first entry is blank with empty data, which is stored when no exchange-difference
    // account is chosen; Delete in the combo returns to it.
    ComboKurFark->addItem(QString(), QString());
    for (const auto& h : TumHesaplar(m_db))
        ComboKurFark->addItem(h.HKOD + QStringLiteral("  ") + h.HESAP_ADI, h.HKOD);
    ComboKurFark->installEventFilter(this);
    // The filter on these four fields and on the combo handles the typing checks, the padding and
    // the Delete key.
    for (QLineEdit* e : {EditKebir, EditMuavin, EditTali, EditDetay})
        e->installEventFilter(this);

    auto* bakiyeKutu = new QGroupBox(QStringLiteral("Bakiye Tipi"), this);
    RGBakiyeTip = secenekler(this, bakiyeKutu, {QStringLiteral("Borç"), QStringLiteral("Alacak"),
                                                QStringLiteral("Her İkisi")});
    auto* bilancoKutu = new QGroupBox(QStringLiteral("Bilanço Tipi"), this);
    RGBilancoTip = secenekler(this, bilancoKutu, {QStringLiteral("Aktif"), QStringLiteral("Pasif"),
                                                  QStringLiteral("Yok")});

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Kebir"), EditKebir);
    form->addRow(QStringLiteral("Grup"), EditMuavin);
    form->addRow(QStringLiteral("Tali"), EditTali);
    form->addRow(QStringLiteral("Muavin"), EditDetay);
    form->addRow(QStringLiteral("Hesap Adı"), EditHesapAdi);
    form->addRow(QStringLiteral("Açıklama"), EditAciklama);
    auto* masraf = new QHBoxLayout;
    auto* masrafSec = new QToolButton(this);
    masrafSec->setObjectName(QStringLiteral("SpeedBMasrafM"));
    masrafSec->setText(QStringLiteral("Seç"));
    // The generic lambda accepts clicked's bool argument, and an empty result from the picker
    // leaves the field as it was.
    connect(masrafSec, &QToolButton::clicked, this, Guarded([this](auto&&...) {
                const QString kod = MasMerSec(m_ctx, 1, this);
                if (!kod.isEmpty())
                    EditMasrafM->setText(kod);
            }));
    masraf->addWidget(EditMasrafM, 1);
    masraf->addWidget(masrafSec);
    form->addRow(QStringLiteral("Masraf Merkezi"), masraf);
    form->addRow(QStringLiteral("Kur Farkı Hesabı"), ComboKurFark);
    form->addRow(QStringLiteral("Birim"), EditBirim);
    form->addRow(bakiyeKutu);
    form->addRow(bilancoKutu);
    // Levels the chart does not use are not shown.
    const bool taliVar = m_param.seviye == QLatin1String("T") || m_param.seviye == QLatin1String("D");
    const bool detayVar = m_param.seviye == QLatin1String("D");
    form->setRowVisible(EditTali, taliVar);
    form->setRowVisible(EditDetay, detayVar);

    BtnSakla = new QPushButton(QStringLiteral("&Sakla"), this);
    BtnSakla->setObjectName(QStringLiteral("BtnSakla"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    // Neither button is an auto default, so pressing Enter in a field neither saves nor cancels.
    BtnSakla->setAutoDefault(false);
    BtnVazgec->setAutoDefault(false);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnSaklaClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BtnSakla);
    alt->addWidget(BtnVazgec);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(alt);

    if (yeni) {
        if (kebir > 0)
            EditKebir->setText(QStringLiteral("%1").arg(kebir, 3, 10, QLatin1Char('0')));
        QLineEdit* odak = EditMuavin;
        if (m_param.seviye == QLatin1String("M")) {
            // At level M the last character of the passed group code is dropped, so 105 becomes
            // 10.
            EditMuavin->setText(muavin.left(qMax(0, int(muavin.size()) - 1)));
        } else if (m_param.seviye == QLatin1String("T")) {
            EditMuavin->setText(muavin);
            EditTali->setText(tali);
            odak = EditTali;
        } else if (m_param.seviye == QLatin1String("D")) {
            EditMuavin->setText(muavin);
            EditTali->setText(tali);
            odak = EditDetay;
        }
        // A new card starts with both balance sides and no balance sheet type.
        RGBakiyeTip->button(2)->setChecked(true);
        RGBilancoTip->button(2)->setChecked(true);
        odak->setFocus();
    } else {
        EditKebir->setText(QStringLiteral("%1").arg(m_kayit.KEBIR, 3, 10, QLatin1Char('0')));
        EditMuavin->setText(m_kayit.MUAVIN);
        EditTali->setText(m_kayit.TALI);
        EditDetay->setText(m_kayit.DETAY);
        // An existing card's code parts cannot change, and the event filter skips these read-only
        // fields.
        for (QLineEdit* e : {EditKebir, EditMuavin, EditTali, EditDetay}) {
            e->setReadOnly(true);
            e->setStyleSheet(QStringLiteral("background: #e0e0e0;"));
        }
        EditHesapAdi->setText(m_kayit.HESAP_ADI);
        EditAciklama->setText(m_kayit.ACIKLAMA);
        EditMasrafM->setText(m_kayit.MASRAFM_KOD);
        EditBirim->setText(m_kayit.BIRIM);
        KayitliKoduGoster(ComboKurFark, m_kayit.KURFHSP_KOD);
        const int b = int(bakiyeHarfleri.indexOf(m_kayit.BAKIYETIP));
        // A letter that is not in the list falls back to the third button.
        RGBakiyeTip->button(b >= 0 ? b : 2)->setChecked(true);
        const int bl = int(bilancoHarfleri.indexOf(m_kayit.BILANCOTIP));
        RGBilancoTip->button(bl >= 0 ? bl : 2)->setChecked(true);
        EditHesapAdi->setFocus();
    }
    resize(560, sizeHint().height());
}

bool TFormHesapKarti::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    // Delete in the combo clears the choice, and the key press goes no further.
    if (watched == ComboKurFark && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ComboKurFark->setCurrentIndex(0);
        return true;
    }
    if (!e || e->isReadOnly())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        const QString t = k->text();
        // Each single printable key must pass HesapParcaKarakteri, and a refused key goes no
        // further. Kebir is checked without the chart's alfaDurum, while the other parts are
        // checked with it.
        if (t.size() == 1 && t.at(0).isPrint()) {
            const QString alfa = e == EditKebir ? QString() : m_param.alfaDurum;
            if (!HesapParcaKarakteri(t.at(0), alfa))
                return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        if (e == EditKebir) {
            EditKebirExit();
        } else {
            // Leaving a part pads it to the chart's digit count for that level through
            // HesapParcasiniDoldur.
            const int hane = e == EditMuavin ? m_param.muavinHane : e == EditTali ? m_param.taliHane : m_param.detayHane;
            e->setText(HesapParcasiniDoldur(e->text(), hane));
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormHesapKarti::EditKebirExit()
{
    // Only a main account with a known type changes the balance sheet choice; otherwise the
    // current choice stays.
    if (const auto tip = BilancoTipi(EditKebir->text().toInt()))
        RGBilancoTip->button(int(bilancoHarfleri.indexOf(*tip)))->setChecked(true);
}

void TFormHesapKarti::BtnSaklaClick()
{
    HesapKaydi h = m_kayit;
    h.KEBIR = EditKebir->text().toInt();
    h.MUAVIN = EditMuavin->text().trimmed();
    h.TALI = EditTali->text().trimmed();
    h.DETAY = EditDetay->text().trimmed();
    h.HESAP_ADI = EditHesapAdi->text();
    h.ACIKLAMA = EditAciklama->text();
    h.MASRAFM_KOD = EditMasrafM->text().trimmed();
    h.BIRIM = EditBirim->text().trimmed();
    h.KURFHSP_KOD = ComboKurFark->currentData().toString();
    h.BAKIYETIP = bakiyeHarfleri.value(RGBakiyeTip->checkedId(), QStringLiteral("I"));
    h.BILANCOTIP = bilancoHarfleri.value(RGBilancoTip->checkedId(), QStringLiteral("-"));
    const QString kod = HesapKaydet(m_db, m_param, h, m_yeni);
    // HesapKaydet returns the stored code or an empty string; on empty the dialog stays open with
    // the user's input.
    if (kod.isEmpty())
        return;
    kaydedilenKod = kod;
    accept();
}

QString HesapKarti(SessionContext& ctx, const QString& kod, int kebir, const QString& muavin,
                   const QString& tali, bool yeni, QWidget* owner)
{
    TFormHesapKarti f(ctx, kod, kebir, muavin, tali, yeni, owner);
    // Any close other than a save gives an empty code.
    return RunModal(f) == QDialog::Accepted ? f.kaydedilenKod : QString();
}

} // namespace tornaly::accounting
