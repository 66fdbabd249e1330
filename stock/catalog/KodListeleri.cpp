/*
 * Lists and small edit cards for the stock codes: groups, subgroups, vehicle brands, warehouses,
 * packaging and accessories. Each list window builds on KodListeFormu: its constructor sets the
 * query, the columns and the buttons, then reads the list. A button opens a KodKartFormu card
 * whose kaydet callback checks the input and calls the matching save function; the list is then
 * read again and moved to the code returned. A kaydet result of null lets the card close, while ""
 * keeps it open. Warehouses differ: their name and location are typed in the grid itself, and a
 * selection guard makes a changed row be saved or dropped before the cursor leaves it.
 */
#include "stock/catalog/KodListeleri.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/YazilanHucre.h"
#include "browse/DuzenlemeModeli.h"
#include "guard/IslemReddi.h"
#include "util/Utf8.h"
#include "stock/cards/StokArama.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "stock/catalog/Kodlar.h"
#include "stock/common/KodKartFormu.h"
#include "db/Dialect.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QStyledItemDelegate>
#include <QComboBox>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tornaly::stock {

namespace {
// Only Yes deletes; No and Cancel both keep the record.
bool silinsinMi() { return AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) == MsgYes; }
} // namespace

// ---- groups -------------------------------------------------------------------

TFormGrupBr::TFormGrupBr(const SessionContext& ctx, int mode, QWidget* parent)
    : KodListeFormu(ctx, QStringLiteral("GRUP KAYITLARI"), parent)
{
    setObjectName(QStringLiteral("FormGrupBr"));
    modAyarla(mode);
    AramaAlani = new QComboBox(this);
    AramaAlani->setObjectName(QStringLiteral("AramaAlani"));
    // Each item's data is the column to search, so the search below follows the choice in the
    // combo.
    AramaAlani->addItem(QStringLiteral("Grup Kodu"), QStringLiteral("GRUP_KODU"));
    AramaAlani->addItem(QStringLiteral("Grup Adı"), QStringLiteral("GRUP_ADI"));
    auto* alanEtiketi = new QLabel(QStringLiteral("Aramak İstenilen"), this);
    alanEtiketi->setBuddy(AramaAlani);
    // The label and combo join the first row of the main layout, which must be a box layout for
    // this cast to hold.
    static_cast<QBoxLayout*>(m_ana->itemAt(0)->layout())->addWidget(alanEtiketi);
    static_cast<QBoxLayout*>(m_ana->itemAt(0)->layout())->addWidget(AramaAlani);
    sorguAyarla(QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM GRUP"), QStringLiteral("GRUP_KODU"),
                QStringLiteral("GRUP_KODU"),
                {{{QStringLiteral("GRUP_KODU"), QStringLiteral("Grup Kodu")},
                  {QStringLiteral("GRUP_ADI"), QStringLiteral("Grup Adı")}}});
    // Only the first character of stok is compared, so "Y" or any value starting with Y grants
    // changes; an empty value denies them.
    const bool yetkili = ctx.AktifKullanici.stok.left(1) == QLatin1String("Y");
    BtnYeni = dugme(QStringLiteral("BtnYeni"), QStringLiteral("&Yeni"), [this] { BtnYeniClick(); });
    BtnDuzenle = dugme(QStringLiteral("BtnDuzenle"), QStringLiteral("&Düzenle"), [this] { BtnDuzenleClick(); });
    BtnSil = dugme(QStringLiteral("BtnSil"), QStringLiteral("Si&l"), [this] { BtnSilClick(); });
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil})
        b->setEnabled(yetkili);
    DugmeTusu(this, QKeySequence(Qt::Key_Insert), BtnYeni);
    kayitGezgini();
    // Double click or Enter edits only when the button is enabled, so users without the right
    // cannot reach the card this way either.
    duzenle = [this] {
        if (BtnDuzenle->isEnabled())
            BtnDuzenleClick();
    };
    connect(Aranan, &QLineEdit::returnPressed, this, Guarded([this] {
        // The search matches the start of the chosen column; focus moves to the grid only when a
        // row was found.
        if (basiylaBul(AramaAlani->currentData().toString(), Aranan->text()))
            DBGrid1->setFocus();
    }));
    Guard([this] { listeyiAc(); });
}

void TFormGrupBr::BtnYeniClick()
{
    // GrupKarti returns the saved code, or an empty string when the card was closed without a
    // save; only a saved code rereads the list.
    const QString kod = GrupKarti(m_ctx, {}, true, this);
    if (!kod.isEmpty())
        yenileVeGit(kod);
}

void TFormGrupBr::BtnDuzenleClick()
{
    const QString mevcut = deger(QStringLiteral("GRUP_KODU")).toString();
    // With no current row there is nothing to edit.
    if (mevcut.isEmpty())
        return;
    const QString kod = GrupKarti(m_ctx, mevcut, false, this);
    if (!kod.isEmpty())
        yenileVeGit(kod);
}

void TFormGrupBr::BtnSilClick()
{
    const QString kod = deger(QStringLiteral("GRUP_KODU")).toString();
    if (kod.isEmpty() || !silinsinMi())
        return;
    // A non-empty result is the reason the delete did not happen; the list is read again either
    // way.
    const QString m = GrupSil(m_db, kod);
    if (!m.isEmpty())
        ShowInfo(m);
    listeyiAc();
}

QString GrupSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormGrupBr f(ctx, mode, parent);
    // secim holds the picked code; any other way of closing returns an empty string.
    return f.exec() == QDialog::Accepted ? f.secim.toString() : QString();
}

QString GrupKarti(const SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
{
    KodKartFormu f(QStringLiteral("ÜRÜN GRUBU ADI KAYIT KARTI"), parent);
    f.setObjectName(QStringLiteral("GrupForm"));
    QString ad;
    if (!yeni) {
        Query q(ctx.Database1, QStringLiteral("SELECT GRUP_ADI FROM GRUP WHERE GRUP_KODU = :K"));
        q.bind(QStringLiteral("K"), kod).exec();
        // When the stored row is missing, the name box simply starts empty.
        if (q.next())
            ad = q.value(0).toString();
    }
    f.kutu(QStringLiteral("EditGrupKodu"), QStringLiteral("Grup Kodu"), yeni ? QString() : kod, 11);
    f.kutu(QStringLiteral("EditGrupAdi"), QStringLiteral("Grup Adı"), ad, 36);
    QString sonuc;
    // The callback captures by reference; f, ctx, kod and sonuc all outlive it, because it only
    // runs inside f.exec().
    f.kaydet = [&] {
        // The code is trimmed before the check and the save, so a code of only spaces counts as
        // empty.
        const QString k = f.metin(QStringLiteral("EditGrupKodu")).trimmed();
        if (k.isEmpty()) {
            ShowInfo(QStringLiteral("Grup Kodu Bilgisini Vermeden Kayıt Saklanamaz."));
            return QStringLiteral("");
        }
        // The old code goes along only when editing, so the save can tell an insert from a change
        // of the stored code.
        const QString m = GrupKaydet(ctx.Database1, yeni ? QString() : kod, k, f.metin(QStringLiteral("EditGrupAdi")));
        if (m.isEmpty())
            sonuc = k;
        return m;
    };
    return f.exec() == QDialog::Accepted ? sonuc : QString();
}

// ---- subgroups ----------------------------------------------------------------

TFormAltGrupBr::TFormAltGrupBr(const SessionContext& ctx, int mode, QWidget* parent)
    : KodListeFormu(ctx, QStringLiteral("Stok Alt Grup"), parent)
{
    setObjectName(QStringLiteral("FormAltGrupBr"));
    modAyarla(mode);
    ArananEtiket->setText(QStringLiteral("Aranan Alt Grup Adı"));
    // The LEFT JOIN keeps subgroups whose group is missing, with an empty group name. GRUP_KODU is
    // read beside the shown columns so that deger can return it.
    sorguAyarla(QStringLiteral("SELECT A.GRUP_KODU, G.GRUP_ADI AS ANA_GRUP_ADI, A.ALT_GRUP_KODU, A.GRUP_ADI "
                               "FROM ALTGRUP A LEFT JOIN GRUP G ON G.GRUP_KODU = A.GRUP_KODU"),
                QStringLiteral("ALT_GRUP_KODU"), QStringLiteral("A.GRUP_ADI"),
                {{{QStringLiteral("ANA_GRUP_ADI"), QStringLiteral("Grup Adı")},
                  {QStringLiteral("ALT_GRUP_KODU"), QStringLiteral("Alt Grup Kodu")},
                  {QStringLiteral("GRUP_ADI"), QStringLiteral("Alt Grup Adı")}},
                 {QStringLiteral("GRUP_KODU")}});
    DugmeTusu(this, QKeySequence(Qt::Key_Insert),
              dugme(QStringLiteral("BtnYeni"), QStringLiteral("&Yeni Kayıt"), [this] { BtnYeniClick(); }));
    dugme(QStringLiteral("BtnDuzenle"), QStringLiteral("&Düzenle"), [this] { BtnDuzenleClick(); });
    // Ctrl+Delete deletes. The mnemonic is Alt+L in mode 1 and Alt+S otherwise.
    DugmeTusu(this, QKeySequence(Qt::CTRL | Qt::Key_Delete),
              dugme(QStringLiteral("BtnSil"), mod() == 1 ? QStringLiteral("Si&l") : QStringLiteral("&Sil"), [this] { BtnSilClick(); }));
    duzenle = [this] { BtnDuzenleClick(); };
    // The list is searched by the start of the subgroup name as each character is typed.
    connect(Aranan, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { basiylaBul(QStringLiteral("GRUP_ADI"), t); }));
    yaziylaBul(QStringLiteral("GRUP_ADI"));
    Guard([this] { listeyiAc(); });
}

void TFormAltGrupBr::BtnYeniClick()
{
    // A new subgroup starts in the current row's group. AltGrupKarti returns nothing, so the whole
    // list is read again.
    AltGrupKarti(m_ctx, deger(QStringLiteral("GRUP_KODU")).toString(), {}, true, this);
    listeyiAc();
}

void TFormAltGrupBr::BtnDuzenleClick()
{
    const QString kod = deger(QStringLiteral("ALT_GRUP_KODU")).toString();
    if (kod.isEmpty())
        return;
    const QString grup = deger(QStringLiteral("GRUP_KODU")).toString();
    AltGrupKarti(m_ctx, grup, kod, false, this);
    // A subgroup is found by its code together with its group, so both are given to find the row
    // again. This runs even when the card was closed without a save.
    yenileVeGit(kod, {{QStringLiteral("GRUP_KODU"), grup}});
}

void TFormAltGrupBr::BtnSilClick()
{
    const QString kod = deger(QStringLiteral("ALT_GRUP_KODU")).toString();
    if (kod.isEmpty() || !silinsinMi())
        return;
    // The delete names the pair of group and subgroup codes.
    const QString m = AltGrupSil(m_db, deger(QStringLiteral("GRUP_KODU")).toString(), kod);
    if (!m.isEmpty())
        ShowInfo(m);
    listeyiAc();
}

void AltGrupSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormAltGrupBr f(ctx, mode, parent);
    f.exec();
}

void AltGrupKarti(const SessionContext& ctx, const QString& grup, const QString& kod, bool yeni, QWidget* parent)
{
    KodKartFormu f(QStringLiteral("Stok Alt Grup Kartı"), parent);
    f.setObjectName(QStringLiteral("AltGrupForm"));
    f.BtnKaydet->setText(QStringLiteral("&Sakla"));
    f.BtnVazgec->setText(QStringLiteral("&Kapat"));
    QString ad;
    bool ozel = false;
    if (!yeni) {
        Query q(ctx.Database1,
                QStringLiteral("SELECT GRUP_ADI, OZEL_GRUP FROM ALTGRUP WHERE GRUP_KODU = :G AND ALT_GRUP_KODU = :K"));
        q.bind(QStringLiteral("G"), grup).bind(QStringLiteral("K"), kod).exec();
        if (q.next()) {
            ad = q.value(0).toString();
            // OZEL_GRUP holds 1 for a special group; any other value leaves the box unchecked.
            ozel = q.value(1).toInt() == 1;
        }
    }
    QLineEdit* kodKutusu = f.kutu(QStringLiteral("EditAltGrupKodu"), QStringLiteral("Alt Grup Kodu"), kod, 11);
    // The code can be typed only for a new subgroup. When editing, only the group, the name and
    // the flag can change.
    kodKutusu->setReadOnly(!yeni);
    auto* grupKutusu = new QComboBox(&f);
    grupKutusu->setObjectName(QStringLiteral("CmbGrup"));
    // The first, empty item stands for no group; its data is an empty code.
    grupKutusu->addItem(QString(), QString());
    for (const GrupKodu& g : Gruplar(ctx.Database1, GrupSirasi::Ada))
        grupKutusu->addItem(g.ad.isEmpty() ? g.kod : g.ad, g.kod);
    KayitliKoduGoster(grupKutusu, grup);
    f.satirEkle(QStringLiteral("Grup Adı"), grupKutusu);
    f.kutu(QStringLiteral("EditAltGrupAdi"), QStringLiteral("Alt Grup Adı"), ad, 40);
    auto* ozelKutu = new QCheckBox(QStringLiteral("Özel Grup"), &f);
    ozelKutu->setObjectName(QStringLiteral("ChkOzelGrup"));
    ozelKutu->setChecked(ozel);
    f.satirEkle(QString(), ozelKutu);
    f.kaydet = [&] {
        // The group chosen in the combo is sent together with the original group grup, so the save
        // can find the row it changes.
        const QString m = AltGrupKaydet(ctx.Database1, yeni, grupKutusu->currentData().toString(),
                                        f.metin(QStringLiteral("EditAltGrupKodu")),
                                        f.metin(QStringLiteral("EditAltGrupAdi")), ozelKutu->isChecked(), grup);
        if (!m.isEmpty())
            ShowInfo(m);
        // The message is shown here, so a refusal returns "" and keeps the card open; success
        // returns null and lets it close.
        return m.isEmpty() ? QString() : QStringLiteral("");
    };
    f.exec();
}

// ---- brands -------------------------------------------------------------------

TFormMarkaBr::TFormMarkaBr(const SessionContext& ctx, int mode, QWidget* parent)
    : KodListeFormu(ctx, QStringLiteral("ARAÇ MARKA KAYITLARI"), parent)
{
    setObjectName(QStringLiteral("FormMarkaBr"));
    modAyarla(mode);
    BtnSec->setText(QStringLiteral("Seç"));
    ArananEtiket->setText(QStringLiteral("Ara"));
    sorguAyarla(QStringLiteral("SELECT MARKA_KOD, URETICI, DISTRIBUTOR FROM MARKALAR"), QStringLiteral("MARKA_KOD"),
                QStringLiteral("MARKA_KOD"),
                {{{QStringLiteral("MARKA_KOD"), QStringLiteral("Marka")},
                  {QStringLiteral("URETICI"), QStringLiteral("Üretici")},
                  {QStringLiteral("DISTRIBUTOR"), QStringLiteral("Distribütör")}}});
    // Brand rights come from the first character of arac_al, not from stok.
    const bool yetkili = ctx.AktifKullanici.arac_al.left(1) == QLatin1String("Y");
    for (QPushButton* b : {dugme(QStringLiteral("BtnYeni"), QStringLiteral("Yeni Kayıt"), [this] { BtnYeniClick(); }),
                           dugme(QStringLiteral("BtnDegistir"), QStringLiteral("Değiştir"), [this] { BtnDegistirClick(); }),
                           dugme(QStringLiteral("BtnSil"), QStringLiteral("Kayıt Sil"), [this] { BtnSilClick(); })})
        b->setEnabled(yetkili);
    // The right is captured once, so double click follows it even if a button's state changes
    // later.
    duzenle = [this, yetkili] {
        if (yetkili)
            BtnDegistirClick();
    };
    kayitGezgini();
    // The list is searched by the start of the brand code as each character is typed.
    connect(Aranan, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { basiylaBul(QStringLiteral("MARKA_KOD"), t); }));
    // The search finds as the user types: opened to pick, Enter there picks the brand found.
    connect(Aranan, &QLineEdit::returnPressed, this, Guarded(this, &TFormMarkaBr::BtnSecClick));
    Guard([this] { listeyiAc(); });
}

void TFormMarkaBr::BtnYeniClick()
{
    const QString k = MarkaKarti(m_ctx, {}, true, this);
    if (!k.isEmpty())
        yenileVeGit(k);
}

void TFormMarkaBr::BtnDegistirClick()
{
    const QString mevcut = deger(QStringLiteral("MARKA_KOD")).toString();
    if (mevcut.isEmpty())
        return;
    const QString k = MarkaKarti(m_ctx, mevcut, false, this);
    if (!k.isEmpty())
        yenileVeGit(k);
}

void TFormMarkaBr::BtnSilClick()
{
    const QString kod = deger(QStringLiteral("MARKA_KOD")).toString();
    if (kod.isEmpty() || !silinsinMi())
        return;
    const QString m = MarkaSil(m_db, kod);
    if (!m.isEmpty())
        ShowInfo(m);
    listeyiAc();
}

QString MarkaSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormMarkaBr f(ctx, mode, parent);
    // The brand list runs through RunModal instead of exec.
    return RunModal(f) == QDialog::Accepted ? f.secim.toString() : QString();
}

QString MarkaKarti(const SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
{
    KodKartFormu f(QStringLiteral("Marka Kayıt"), parent);
    f.setObjectName(QStringLiteral("FormMarkaSakla"));
    f.panelBasligi(QStringLiteral("Araç Marka Kartı"));
    f.BtnKaydet->setText(QStringLiteral("&Sakla"));
    QString uretici, dist;
    if (!yeni) {
        Query q(ctx.Database1, QStringLiteral("SELECT URETICI, DISTRIBUTOR FROM MARKALAR WHERE MARKA_KOD = :K"));
        q.bind(QStringLiteral("K"), kod).exec();
        if (q.next()) {
            uretici = q.value(0).toString();
            dist = q.value(1).toString();
        }
    }
    f.kutu(QStringLiteral("EditMarka"), QStringLiteral("Marka"), kod, 15);
    f.kutu(QStringLiteral("EditUretici"), QStringLiteral("Üretici"), uretici, 30);
    f.kutu(QStringLiteral("EditDistributor"), QStringLiteral("Distribütör"), dist, 30);
    QString sonuc;
    f.kaydet = [&] {
        const QString k = f.metin(QStringLiteral("EditMarka")).trimmed();
        if (k.isEmpty()) {
            ShowInfo(QStringLiteral("Araç Marka Bilgisini Vermeden Kayıt Saklanamaz."));
            return QStringLiteral("");
        }
        // Fields are compared as typed against what was read, so an edit that restores the stored
        // values saves nothing.
        if (!yeni && k == kod && f.metin(QStringLiteral("EditUretici")) == uretici
            && f.metin(QStringLiteral("EditDistributor")) == dist)
            return QStringLiteral(""); // nothing changed: the card stays open
        const QString m = MarkaKaydet(ctx.Database1, yeni ? QString() : kod, k, f.metin(QStringLiteral("EditUretici")),
                                      f.metin(QStringLiteral("EditDistributor")));
        if (m.isEmpty())
            sonuc = k;
        return m;
    };
    return f.exec() == QDialog::Accepted ? sonuc : QString();
}

// ---- warehouses ---------------------------------------------------------------

namespace {

using text::S;

// The grid's editor of warehouses: the name and the location of a stored
// warehouse, written by DepoGuncelle (the columns typed only).
class DepoSatirDuzenleyici : public SatirDuzenleyici {
public:
    DepoSatirDuzenleyici(const Db& db, const SessionContext& ctx) : m_db(db), m_ctx(ctx) {}
    QString anahtarAlani() const override { return S("DEPO_KODU"); }
    bool duzenlenebilir(const QString& alan, bool yeni) const override
    {
        // Only stored rows, and only the name and location columns, can be edited; the code, order
        // and type stay read-only.
        return !yeni && (alan == QLatin1String("DEPO_ADI") || alan == QLatin1String("DEPO_YERI"));
    }
    std::optional<QVariantMap> oku(const QVariant& anahtar) const override
    {
        // oku returns the row as stored now, or nothing when it no longer exists.
        Query q(m_db, S("SELECT DEPO_KODU, DEPO_ADI, DEPO_YERI FROM DEPO WHERE DEPO_KODU = :K"));
        q.bind(S("K"), anahtar).exec();
        if (!q.next())
            return std::nullopt;
        return QVariantMap{{S("DEPO_KODU"), q.value(0)}, {S("DEPO_ADI"), q.value(1)}, {S("DEPO_YERI"), q.value(2)}};
    }
    QVariant kaydet(const QVariantMap& okunan, const QVariantMap& kayit) override
    {
        // Only the fields that differ from what was read are sent, and an unchanged one goes as
        // nullopt. For example, a name changed from "A" to "B" with the same location sends {"B",
        // nullopt}.
        const auto degisen = [&](const char* alan) -> std::optional<QString> {
            if (kayit.value(S(alan)) == okunan.value(S(alan)))
                return std::nullopt;
            return kayit.value(S(alan)).toString();
        };
        const QString kod = okunan.value(S("DEPO_KODU")).toString();
        const QString m = DepoGuncelle(m_db, m_ctx, kod, {degisen("DEPO_ADI"), degisen("DEPO_YERI")});
        if (!m.isEmpty())
            throw IslemReddi(m, MsgIcon::Warning);
        // The code is returned so that the list can move back to this row after reading again.
        return kod;
    }
    // Warehouses are not deleted here (Ctrl+Del is swallowed): nothing calls it.
    void sil(const QVariantMap&) override {}

private:
    Db m_db;
    // Held by reference: the ctx passed in must outlive this editor.
    const SessionContext& m_ctx;
};

// A cell's editor takes no more than its column holds; on the service
// warehouse's row none opens: the warning is said instead. Enter in the cell
// stores the row (`enter`); Esc is a way out of the window (`esc`), which
// asks about what was typed.
class DepoHucreEditoru : public QStyledItemDelegate {
public:
    DepoHucreEditoru(const SessionContext& ctx, const QString& kolon, std::function<QString(int row)> kodOf,
                     std::function<void()> enter, std::function<void()> esc, QObject* parent)
        : QStyledItemDelegate(parent), m_ctx(ctx), m_kolon(kolon), m_kodOf(std::move(kodOf)),
          m_enter(std::move(enter)), m_esc(std::move(esc))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Codes are compared trimmed, so a row code of "01 " matches a service warehouse code of
        // "01". Returning null opens no editor.
        if (m_kodOf(index.row()).trimmed() == m_ctx.ServisDepoKodu.trimmed()) {
            ShowWarning(ServisDeposuMesaji(m_ctx));
            return nullptr;
        }
        auto* e = new QLineEdit(parent);
        // The editor takes no more characters than the DEPO column it edits can store.
        KolonaSigdir(e, m_ctx.Database1, QStringLiteral("DEPO"), m_kolon);
        return e;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            // These keys are swallowed, so the delegate's own Enter and Escape handling never
            // runs; enter collects the cell itself.
            const int tus = static_cast<QKeyEvent*>(e)->key();
            if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
                m_enter();
                return true;
            }
            if (tus == Qt::Key_Escape) {
                m_esc();
                return true;
            }
        }
        // Every other event gets the default handling, which commits on focus loss.
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    const SessionContext& m_ctx;
    QString m_kolon;
    std::function<QString(int)> m_kodOf;
    std::function<void()> m_enter, m_esc;
};

} // namespace

TFormDepoBr::TFormDepoBr(const SessionContext& ctx, int mode, QWidget* parent)
    : KodListeFormu(ctx, QStringLiteral("DEPO KAYITLARI"), parent)
{
    setObjectName(QStringLiteral("FormDepoBr"));
    modAyarla(mode);
    Aranan->hide();
    ArananEtiket->hide();
    // The rows are ordered by SIRA. DEPO_TIP is shown but never editable.
    sorguAyarla(QStringLiteral("SELECT SIRA, DEPO_KODU, DEPO_ADI, DEPO_YERI, DEPO_TIP FROM DEPO"),
                QStringLiteral("DEPO_KODU"), QStringLiteral("SIRA"),
                {{{QStringLiteral("SIRA"), QStringLiteral("Sıra")}, {QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu")},
                  {QStringLiteral("DEPO_ADI"), QStringLiteral("Depo Adı")},
                  {QStringLiteral("DEPO_YERI"), QStringLiteral("Depo Yeri")}, {QStringLiteral("DEPO_TIP"), QStringLiteral("Tip")}}});
    kayitGezgini();
    // This must follow sorguAyarla, because the editing model wraps Liste.
    duzenlemeyiKur();
    // Any key starts editing; the model's flags decide which cells actually open.
    DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // A double click or Enter opens the cell (the name when the row stands on another column).
    duzenle = [this] {
        QModelIndex i = DBGrid1->currentIndex();
        if (!i.isValid())
            return;
        // On a read-only cell the same row's name cell opens instead.
        if (!(DBGrid1->model()->flags(i) & Qt::ItemIsEditable))
            i = satir(i.row(), Liste->columnOf(QStringLiteral("DEPO_ADI")));
        DBGrid1->setCurrentIndex(i);
        DBGrid1->edit(i);
    };
    // The list is read before the delegates are set, because columnOf needs the columns.
    Guard([this] { listeyiAc(); });
    // The columns are known once the list is read.
    const auto enter = [this] {
        // Stored once the cell's editor has closed.
        if (YazilanHucreyiAl(DBGrid1))
            QMetaObject::invokeMethod(this, Guarded([this] { satiriKaydet(); }), Qt::QueuedConnection);
    };
    // A column that is not found, for example after a failed read, gets no editor. The delegates
    // are owned by the grid.
    for (const char* alan : {"DEPO_ADI", "DEPO_YERI"})
        if (const int c = Liste->columnOf(QLatin1String(alan)); c >= 0)
            DBGrid1->setItemDelegateForColumn(
                c, new DepoHucreEditoru(m_ctx, QLatin1String(alan), [this](int row) { return kodu(row); }, enter,
                                        [this] { reject(); }, DBGrid1));
}

TFormDepoBr::~TFormDepoBr() = default;

QString TFormDepoBr::kodu(int row) const
{
    // EditRole gives the stored code as it is, with no display formatting.
    return Liste->index(row, Liste->columnOf(QStringLiteral("DEPO_KODU"))).data(Qt::EditRole).toString();
}

void TFormDepoBr::duzenlemeyiKur()
{
    m_duzenleyici = std::make_unique<DepoSatirDuzenleyici>(m_db, m_ctx);
    m_satir = std::make_unique<TSatirDuzenleme>(*m_duzenleyici);
    // Rows past the end of Liste get a null key, so the model has no stored row for them.
    m_model = new TDuzenlemeModeli(
        *m_satir, [this](int row) { return row < Liste->rowCount() ? QVariant(kodu(row)) : QVariant(); },
        [this](int column) { return Liste->fieldName(column); }, DBGrid1);
    m_model->setSourceModel(Liste);
    m_model->setIzinler(true, false);
    QItemSelectionModel* eski = DBGrid1->selectionModel();
    DBGrid1->setModel(m_model);
    // setModel makes a new selection model and leaves the old one in place, so the old one is
    // deleted here.
    delete eski;
    eski = DBGrid1->selectionModel();
    // The new selection model asks satirBirak before the current row changes; an error caught by
    // GuardOr counts as false and keeps the cursor. The last callback gives the edited row only
    // while it has changes, and -1 otherwise.
    DBGrid1->setSelectionModel(new TSatirBekcisi(
        m_model, [this](const QModelIndex& hedef) { return GuardOr(false, [&] { return satirBirak(hedef); }); },
        [this] { return m_satir->degisti() ? m_model->duzenlenenSatir() : -1; }, DBGrid1));
    delete eski;
}

bool TFormDepoBr::satiriKaydet(const QString& sonraGidilecek)
{
    // An unchanged row is closed without writing anything.
    if (!m_satir->degisti()) {
        satirVazgec();
        return true;
    }
    QVariant kod;
    if (!Guard([&] { kod = m_satir->kaydet(); }))
        return false; // said; the row keeps what was typed
    m_model->duzenlemeBitti();
    // The list moves to the row the user was heading for when one was given, otherwise to the row
    // just saved.
    yenileVeGit(sonraGidilecek.isEmpty() ? kod.toString() : sonraGidilecek);
    return true;
}

void TFormDepoBr::satirVazgec()
{
    m_satir->vazgec();
    m_model->duzenlemeBitti();
}

bool TFormDepoBr::satirBirak(const QModelIndex& hedef)
{
    // Staying on the edited row, or having no open row, needs no question.
    if (!m_satir->acik() || (hedef.isValid() && hedef.row() == m_model->duzenlenenSatir()))
        return true;
    // The target is remembered by its code, because a save reads the list again and row numbers
    // may shift.
    const QString sonra = hedef.isValid() ? kodu(hedef.row()) : QString();
    bool kaydedildi = false;
    // SatirBirakilabilir asks whether to save or drop the changes; a refusal or a failed save
    // keeps the cursor on the row.
    if (!SatirBirakilabilir(*m_satir, [&] { return satiriKaydet(sonra); }, [this] { satirVazgec(); }, &kaydedildi))
        return false;
    // After a save the list was read again and stands on the row asked for.
    return !kaydedildi;
}

bool TFormDepoBr::eventFilter(QObject* o, QEvent* e)
{
    // Warehouses are neither added nor deleted here; Enter stores a row typed.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && k->modifiers() & Qt::ControlModifier))
            return true;
        // Enter saves only a changed row; otherwise it goes on to KodListeFormu as usual.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_satir->degisti()) {
            satiriKaydet();
            return true;
        }
    }
    return KodListeFormu::eventFilter(o, e);
}

bool TFormDepoBr::kapanisSorusu()
{
    // The cell being typed counts as typed; the row is asked about.
    return YazilanHucreyiAl(DBGrid1)
           && SatirBirakilabilir(*m_satir, [this] { return satiriKaydet(); }, [this] { satirVazgec(); });
}

QString DepoSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormDepoBr f(ctx, mode, parent);
    const bool secildi = f.exec() == QDialog::Accepted;
    // A cancelled pick returns the code "1" rather than an empty string.
    return secildi ? f.secim.toString() : QStringLiteral("1");
}

// ---- packaging ----------------------------------------------------------------

TFormAmbalajBr::TFormAmbalajBr(const SessionContext& ctx, int mode, QWidget* parent)
    : KodListeFormu(ctx, QStringLiteral("AMBALAJ KAYITLARI"), parent)
{
    setObjectName(QStringLiteral("FormAmbalajBr"));
    modAyarla(mode);
    ArananEtiket->setText(QStringLiteral("Ambalaj Kodu"));
    Aranan->setToolTip(QStringLiteral("Yaklaşık Ambalaj kodunu yazıp  Enter tuşuna basınız..."));
    sorguAyarla(QStringLiteral("SELECT AMBALAJ_KOD, AMBALAJ_ADET, AMBALAJ_BOY, AMBALAJ_AGIR, BIRIM_AGIR FROM AMBALAJ"),
                QStringLiteral("AMBALAJ_KOD"), QStringLiteral("AMBALAJ_KOD"),
                {{{QStringLiteral("AMBALAJ_KOD"), QStringLiteral("Ambalaj Kodu")},
                  {QStringLiteral("AMBALAJ_ADET"), QStringLiteral("Ambalaj Adet")},
                  {QStringLiteral("AMBALAJ_BOY"), QStringLiteral("Ambalaj Boyutu")},
                  {QStringLiteral("AMBALAJ_AGIR"), QStringLiteral("Ambalaj Ağırlığı")},
                  {QStringLiteral("BIRIM_AGIR"), QStringLiteral("Birim Ağırlığı")}}});
    // The packaging sizes and weights are shown in number format.
    SetSayiAlanlari(*Liste, {S("AMBALAJ_ADET"), S("AMBALAJ_BOY"), S("AMBALAJ_AGIR"), S("BIRIM_AGIR")});
    // Insert is "&Yeni" too (the button keeps Alt+Y).
    DugmeTusu(this, QKeySequence(Qt::Key_Insert),
              dugme(QStringLiteral("BtnYeni"), QStringLiteral("&Yeni"), [this] { BtnYeniClick(); }));
    dugme(QStringLiteral("BtnDuzenle"), QStringLiteral("&Düzenle"), [this] { BtnDuzenleClick(); });
    dugme(QStringLiteral("BtnSil"), QStringLiteral("Si&l"), [this] { BtnSilClick(); });
    duzenle = [this] { BtnDuzenleClick(); };
    // Enter searches by the start of the packaging code typed.
    connect(Aranan, &QLineEdit::returnPressed, this, Guarded([this] { basiylaBul(QStringLiteral("AMBALAJ_KOD"), Aranan->text()); }));
    Guard([this] { listeyiAc(); });
}

void TFormAmbalajBr::BtnYeniClick()
{
    const QString k = EditAmbalaj(m_ctx, {}, true, this);
    if (!k.isEmpty())
        yenileVeGit(k);
}

void TFormAmbalajBr::BtnDuzenleClick()
{
    const QString mevcut = deger(QStringLiteral("AMBALAJ_KOD")).toString();
    if (mevcut.isEmpty())
        return;
    const QString k = EditAmbalaj(m_ctx, mevcut, false, this);
    if (!k.isEmpty())
        yenileVeGit(k);
}

void TFormAmbalajBr::BtnSilClick()
{
    const QString kod = deger(QStringLiteral("AMBALAJ_KOD")).toString();
    if (kod.isEmpty() || !silinsinMi())
        return;
    const QString m = AmbalajSil(m_db, kod);
    if (!m.isEmpty())
        ShowInfo(m);
    listeyiAc();
}

QString AmbalajSec(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormAmbalajBr f(ctx, mode, parent);
    return f.exec() == QDialog::Accepted ? f.secim.toString() : QString();
}

QString EditAmbalaj(const SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
{
    KodKartFormu f(QStringLiteral("Ambalaj "), parent);
    f.setObjectName(QStringLiteral("FormAmbSakla"));
    // A new card starts from a default Ambalaj.
    const Ambalaj a = yeni ? Ambalaj() : AmbalajOku(ctx.Database1, kod);
    f.kutu(QStringLiteral("EditAmbalajKod"), QStringLiteral("Ambalaj Kodu"), yeni ? QString() : kod, 11);
    f.sayiKutusu(QStringLiteral("EditAmbalajAdet"), QStringLiteral("Ambalaj Adet"), a.AMBALAJ_ADET);
    f.sayiKutusu(QStringLiteral("EditAmbalajBoy"), QStringLiteral("Ambalaj Boyutu"), a.AMBALAJ_BOY);
    f.sayiKutusu(QStringLiteral("EditAmbalajAgir"), QStringLiteral("Ambalaj Ağırlığı"), a.AMBALAJ_AGIR);
    f.sayiKutusu(QStringLiteral("EditBirimAgir"), QStringLiteral("Birim Ağırlığı"), a.BIRIM_AGIR);
    QString sonuc;
    f.kaydet = [&] {
        Ambalaj y;
        y.AMBALAJ_KOD = f.metin(QStringLiteral("EditAmbalajKod"));
        if (y.AMBALAJ_KOD.trimmed().isEmpty()) {
            ShowInfo(AmbalajKodsuzMesaji());
            return QStringLiteral("");
        }
        // The first box that does not parse stops the save and keeps the card open.
        if (!f.sayi(QStringLiteral("EditAmbalajAdet"), &y.AMBALAJ_ADET) || !f.sayi(QStringLiteral("EditAmbalajBoy"), &y.AMBALAJ_BOY)
            || !f.sayi(QStringLiteral("EditAmbalajAgir"), &y.AMBALAJ_AGIR) || !f.sayi(QStringLiteral("EditBirimAgir"), &y.BIRIM_AGIR))
            return QStringLiteral("");
        const QString m = AmbalajKaydet(ctx.Database1, yeni ? QString() : kod, y);
        if (m.isEmpty())
            sonuc = y.AMBALAJ_KOD.trimmed();
        return m;
    };
    return f.exec() == QDialog::Accepted ? sonuc : QString();
}

// ---- accessories --------------------------------------------------------------

TFormAksesuarBr::TFormAksesuarBr(const SessionContext& ctx, int mode, QWidget* parent)
    : KodListeFormu(ctx, QStringLiteral("ARAÇ AKSESUAR KAYITLARI"), parent)
{
    setObjectName(QStringLiteral("FormAksesuarBr"));
    modAyarla(mode);
    // KISA_KOD is the first three characters of the code. WHERE 1=1 lets ara append " AND (...)".
    // Prices and VAT are read beside the shown columns for AksesuarSec.
    sorguAyarla(QStringLiteral("SELECT SUBSTR(AKSESUAR_KODU, 1, 3) AS KISA_KOD, AKSESUAR_ADI, AKSESUAR_KODU, ALIS_TL, "
                               "SATIS_TL, KDV FROM AKSESUAR WHERE 1=1"),
                QStringLiteral("AKSESUAR_KODU"), QStringLiteral("AKSESUAR_KODU"),
                {{{QStringLiteral("KISA_KOD"), QStringLiteral("Kısa Kod")},
                  {QStringLiteral("AKSESUAR_ADI"), QStringLiteral("Aksesuar Adı")},
                  {QStringLiteral("AKSESUAR_KODU"), QStringLiteral("Aksesuar Kodu")}},
                 {QStringLiteral("ALIS_TL"), QStringLiteral("SATIS_TL"), QStringLiteral("KDV")}});
    // Both prices follow the money format of the working year, while KDV keeps number format.
    SetTutarAlanlari(*Liste, {S("ALIS_TL"), S("SATIS_TL")});
    SetSayiAlanlari(*Liste, {S("KDV")});
    // The first read is unfiltered; ara also opens the list.
    ara({});
    dugme(QStringLiteral("BtnYeni"), QStringLiteral("Yeni Kayıt"), [this] { BtnYeniClick(); });
    dugme(QStringLiteral("BtnDegistir"), QStringLiteral("&Değiştir"), [this] { BtnDegistirClick(); });
    dugme(QStringLiteral("BtnSil"), QStringLiteral("Kayıt Sil"), [this] { BtnSilClick(); });
    duzenle = [this] { BtnDegistirClick(); };
    connect(Aranan, &QLineEdit::returnPressed, this, Guarded([this] { ara(Aranan->text()); }));
}

void TFormAksesuarBr::ara(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        aramaAyarla({});
    else
        aramaAyarla(QStringLiteral(" AND (%1 OR %2)")
                        .arg(m_db.dialect().ciLike(QStringLiteral("AKSESUAR_KODU"), QStringLiteral("P")),
                             m_db.dialect().ciLike(QStringLiteral("AKSESUAR_ADI"), QStringLiteral("P"))),
                    {{QStringLiteral("P"), QLatin1Char('%') + KullaniciDeseni(t) + QLatin1Char('%')}}); // a typed "%" is a wildcard
    listeyiAc();
}

void TFormAksesuarBr::BtnYeniClick()
{
    const QString k = EditAksesuar(m_ctx, {}, true, this);
    if (!k.isEmpty())
        yenileVeGit(k);
}

void TFormAksesuarBr::BtnDegistirClick()
{
    const QString mevcut = deger(QStringLiteral("AKSESUAR_KODU")).toString();
    if (mevcut.isEmpty())
        return;
    const QString k = EditAksesuar(m_ctx, mevcut, false, this);
    if (!k.isEmpty())
        yenileVeGit(k);
}

void TFormAksesuarBr::BtnSilClick()
{
    const QString kod = deger(QStringLiteral("AKSESUAR_KODU")).toString();
    if (kod.isEmpty() || !silinsinMi())
        return;
    const QString m = AksesuarSil(m_db, kod);
    if (!m.isEmpty())
        ShowInfo(m);
    listeyiAc();
}

void AksesuarSec(const SessionContext& ctx, int mode, TypeSec& sonuc, QWidget* parent)
{
    // Durum is cleared first, so a cancelled pick leaves 0 and the other fields untouched.
    sonuc.Durum = 0;
    TFormAksesuarBr f(ctx, mode, parent);
    if (f.exec() != QDialog::Accepted)
        return;
    sonuc.Durum = 1;
    // All values come from the grid's current row at the moment the list was accepted.
    sonuc.KodNo = f.deger(QStringLiteral("AKSESUAR_KODU")).toString();
    sonuc.Ad = f.deger(QStringLiteral("AKSESUAR_ADI")).toString();
    sonuc.FiyatAT = f.deger(QStringLiteral("ALIS_TL")).toDouble();
    sonuc.FiyatST = f.deger(QStringLiteral("SATIS_TL")).toDouble();
    sonuc.KDV = f.deger(QStringLiteral("KDV")).toDouble();
}

QString EditAksesuar(const SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
{
    KodKartFormu f(QStringLiteral("Aksesuar Kayıt"), parent);
    f.setObjectName(QStringLiteral("FormAksesuarSakla"));
    Aksesuar a;
    if (!yeni) {
        Query q(ctx.Database1, QStringLiteral("SELECT AKSESUAR_ADI, AKS_KISA_KOD, ALIS_TL, SATIS_TL, KDV FROM AKSESUAR "
                                              "WHERE AKSESUAR_KODU = :K"));
        q.bind(QStringLiteral("K"), kod).exec();
        // When the code is not found, the card starts from a default Aksesuar.
        if (q.next()) {
            a.AKSESUAR_ADI = q.value(0).toString();
            a.AKS_KISA_KOD = q.value(1).toString();
            a.ALIS_TL = q.value(2).toDouble();
            a.SATIS_TL = q.value(3).toDouble();
            a.KDV = q.value(4).toDouble();
        }
    }
    f.kutu(QStringLiteral("EditAksesuarKodu"), QStringLiteral("Aksesuar Kodu"), yeni ? QString() : kod, 11);
    f.kutu(QStringLiteral("EditAksesuarAdi"), QStringLiteral("Aksesuar Adı"), a.AKSESUAR_ADI, 80);
    // The prices use the working year's money format, so 1234.56 reads "1.235" in 2004. KDV keeps
    // the default number format.
    f.sayiKutusu(QStringLiteral("EditAlisFiyat"), QStringLiteral("Alış Fiyat"), a.ALIS_TL, MoneyDisplayFormat());
    f.sayiKutusu(QStringLiteral("EditSatisFiyat"), QStringLiteral("Satış Fiyat"), a.SATIS_TL, MoneyDisplayFormat());
    f.sayiKutusu(QStringLiteral("EditKdv"), QStringLiteral("KDV"), a.KDV);
    f.kutu(QStringLiteral("EditKisaKod"), QStringLiteral("Aksesuar Kısa Kodu"), a.AKS_KISA_KOD, 11);
    QString sonuc;
    f.kaydet = [&] {
        Aksesuar y;
        y.AKSESUAR_KODU = f.metin(QStringLiteral("EditAksesuarKodu"));
        if (y.AKSESUAR_KODU.trimmed().isEmpty()) {
            ShowInfo(AksesuarKodsuzMesaji());
            return QStringLiteral("");
        }
        y.AKSESUAR_ADI = f.metin(QStringLiteral("EditAksesuarAdi"));
        y.AKS_KISA_KOD = f.metin(QStringLiteral("EditKisaKod"));
        // The first box that does not parse stops the save and keeps the card open.
        if (!f.sayi(QStringLiteral("EditAlisFiyat"), &y.ALIS_TL) || !f.sayi(QStringLiteral("EditSatisFiyat"), &y.SATIS_TL)
            || !f.sayi(QStringLiteral("EditKdv"), &y.KDV))
            return QStringLiteral("");
        // The parsed numbers are compared exactly with the values read; any difference leads to a
        // save.
        if (!yeni && y.AKSESUAR_KODU == kod && y.AKSESUAR_ADI == a.AKSESUAR_ADI && y.AKS_KISA_KOD == a.AKS_KISA_KOD
            && y.ALIS_TL == a.ALIS_TL && y.SATIS_TL == a.SATIS_TL && y.KDV == a.KDV)
            return QStringLiteral(""); // nothing changed: the card stays open
        const QString m = AksesuarKaydet(ctx.Database1, yeni ? QString() : kod, y);
        if (m.isEmpty())
            sonuc = y.AKSESUAR_KODU.trimmed();
        return m;
    };
    return f.exec() == QDialog::Accepted ? sonuc : QString();
}

} // namespace tornaly::stock
