/*
 * Reads, checks, saves and deletes the discount and special-price rules of ISKKURAL, and provides
 * the list dialog and the one-rule card over them. The list opens the card with a rule number (0
 * for a new rule) and reads its statement again only when the card is accepted. The card fills its
 * fields from IskKuraliOku, gathers them back into an IskKurali on "Sakla" and hands that to
 * IskKuraliSakla, which validates and writes in one transaction. The account picker is a program
 * hook that SetKuralCariSecici installs; every refusal is thrown as IslemReddi.
 */
#include "stock/prices/IskKural.h"
#include "controls/KolonUzunlugu.h"
#include "controls/KayitliKod.h"
#include "controls/SayiAlani.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "controls/Arayuz.h"
#include "controls/KayitListesi.h"
#include "controls/Siralama.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "controls/FormKomutlari.h"
#include "currency/DovizKodlari.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "stock/cards/StokBr.h"
#include "util/Utf8.h"
#include "db/NullIfEmpty.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include "services/ProgramHooks.h"
#include "sql/TutarAlanlari.h"

namespace tornaly::stock {

using text::S;

namespace {

// One hook object, created on the first call and held by a function-local static reference, so
// SetKuralCariSecici and the card's account button both reach the same picker.
CariSeciciFn& cariSecici()
{
    static CariSeciciFn& f = NewProgramHook<CariSeciciFn>();
    return f;
}

// A code must name a row of its table.
void kodVarMi(const Db& db, const QString& kod, const char* sql, const char* mesaj)
{
    // A blank code stands for "any" in a rule, so there is nothing to look up.
    if (kod.trimmed().isEmpty())
        return;
    // The statement must take the code as :K; the trimmed code is what is bound and what the
    // message shows.
    Query q(db, S(sql));
    q.bind(S("K"), kod.trimmed()).exec();
    if (!q.next())
        throw IslemReddi(S(mesaj).arg(kod.trimmed()));
}

} // namespace

void SetKuralCariSecici(CariSeciciFn secici) { cariSecici() = std::move(secici); }

// The two prices stay QVariant so a null (no special price) is not read back as 0. A missing row
// throws, the same refusal the update path gives.
IskKurali IskKuraliOku(const Db& db, int kuralNo)
{
    IskKurali k;
    Query q(db, S("SELECT * FROM ISKKURAL WHERE KURAL_NO=:N"));
    q.bind(S("N"), kuralNo).exec();
    if (!q.next())
        throw IslemReddi(S("Kural bulunamadı, başka bir kullanıcı silmiş olabilir."));
    k.KURAL_NO = kuralNo;
    k.CARI = q.str(S("CARI"));
    k.CGRUP = q.str(S("CGRUP"));
    k.STOK_NO = q.num(S("STOK_NO"));
    k.STOK_ISKGRUP = q.str(S("STOK_ISKGRUP"));
    k.ODE_KOD = q.str(S("ODE_KOD"));
    k.ORAN = q.num(S("ORAN"));
    k.ORAN1 = q.num(S("ORAN1"));
    k.ORAN2 = q.num(S("ORAN2"));
    k.ORAN3 = q.num(S("ORAN3"));
    k.FIYAT_TUR = q.str(S("FIYAT_TUR"));
    k.ISLEM = q.str(S("ISLEM"));
    k.FIYAT_TL = q.value(S("FIYAT_TL"));
    k.FIYAT_DOVIZ = q.value(S("FIYAT_DOVIZ"));
    k.DOVIZ_KOD = q.str(S("DOVIZ_KOD"));
    return k;
}

int IskKuraliSakla(const Db& db, const IskKurali& k)
{
    // A rule must name at least one who or what; a payment or currency code alone is not enough.
    if (k.CARI.trimmed().isEmpty() && k.CGRUP.trimmed().isEmpty() && k.STOK_NO <= 0 &&
        k.STOK_ISKGRUP.trimmed().isEmpty())
        throw IslemReddi(S("Kural için Cari, Cari Grubu, Stok veya Stok İskonto Grubu giriniz."));
    // A part and a part discount group together are refused, as are the cases below.
    if (k.STOK_NO > 0 && !k.STOK_ISKGRUP.trimmed().isEmpty())
        throw IslemReddi(S("Kural bir stok ya da bir stok iskonto grubu için yazılır, ikisi birden için değil."));
    // A special price in either currency needs a part: for example FIYAT_TL 120 with only an
    // account group set is refused.
    if (!k.FIYAT_TL.isNull() || !k.FIYAT_DOVIZ.isNull()) {
        if (k.STOK_NO <= 0)
            throw IslemReddi(S("Özel fiyat yalnız bir stok için yazılabilir."));
    }
    // Every named code is checked against its own table before anything is written, including the
    // payment and currency codes.
    kodVarMi(db, k.CARI, "SELECT 1 FROM CARI WHERE CARI_KOD=:K", "Cari Kodu Bulunamadı : %1");
    kodVarMi(db, k.CGRUP, "SELECT 1 FROM CARIYETKIGRUP WHERE GRUP_KODU=:K", "Cari Grubu Bulunamadı : %1");
    kodVarMi(db, k.STOK_ISKGRUP, "SELECT 1 FROM STOKISKGRUP WHERE ISKGRUP_KOD=:K", "Stok İskonto Grubu Bulunamadı : %1");
    kodVarMi(db, k.ODE_KOD, "SELECT 1 FROM ODEPLAN WHERE ODE_KOD=:K", "Ödeme Kodu Bulunamadı : %1");
    kodVarMi(db, k.DOVIZ_KOD, "SELECT 1 FROM DOVIZ WHERE DOVIZ_KODU=:K", "Döviz Kodu Bulunamadı : %1");
    // Formatted with 'f' and no decimals so a part number such as 1234567 binds as "1234567", not
    // in the exponent form the default format would give.
    if (k.STOK_NO > 0)
        kodVarMi(db, QString::number(k.STOK_NO, 'f', 0), "SELECT 1 FROM STOK WHERE STOK_NO=:K", "Stok Bulunamadı : %1");

    // The column values: STOK_NO is a typed null when no part is given, an empty FIYAT_TUR falls
    // back to "S" and an empty ISLEM to "-".
    const QVariantMap b{{S("CARI"), NullIfBlank(k.CARI)},
                        {S("CGRUP"), NullIfBlank(k.CGRUP)},
                        {S("STOK_NO"), k.STOK_NO > 0 ? QVariant(k.STOK_NO) : QVariant(QMetaType(QMetaType::Double))},
                        {S("STOK_ISKGRUP"), NullIfBlank(k.STOK_ISKGRUP)},
                        {S("ODE_KOD"), NullIfBlank(k.ODE_KOD)},
                        {S("ORAN"), k.ORAN},
                        {S("ORAN1"), k.ORAN1},
                        {S("ORAN2"), k.ORAN2},
                        {S("ORAN3"), k.ORAN3},
                        {S("FIYAT_TUR"), k.FIYAT_TUR.isEmpty() ? S("S") : k.FIYAT_TUR},
                        {S("ISLEM"), k.ISLEM.isEmpty() ? S("-") : k.ISLEM},
                        {S("FIYAT_TL"), k.FIYAT_TL},
                        {S("FIYAT_DOVIZ"), k.FIYAT_DOVIZ},
                        {S("DOVIZ_KOD"), NullIfBlank(k.DOVIZ_KOD)}};
    // The duplicate check and the insert or update share one transaction and commit together.
    Transaction tr(db);
    // The same who, what and payment kind twice would make the look-up pick
    // one of them at random: refused. Two workstations saving the same new
    // rule at once must not both pass the check, so on PostgreSQL the saves
    // of rules take turns (SQLite's write transaction already does).
    if (db.backend() == Backend::PostgreSQL)
        db.exec(S("LOCK TABLE ISKKURAL IN SHARE ROW EXCLUSIVE MODE"));
    // The rule itself is left out through KURAL_NO, so saving an existing rule unchanged does not
    // find itself. The dialect's row-lock suffix is appended to the statement.
    Query d(db, S("SELECT KURAL_NO FROM ISKKURAL WHERE COALESCE(CARI,'')=:C AND COALESCE(CGRUP,'')=:G "
                  "AND COALESCE(STOK_NO,0)=:S AND COALESCE(STOK_ISKGRUP,'')=:I AND COALESCE(ODE_KOD,'')=:O "
                  "AND KURAL_NO<>:N") + db.dialect().rowLockSuffix());
    // Empty codes compare as '' (a null text would match nothing).
    const auto bos = [](const QString& s) { return s.trimmed().isEmpty() ? QStringLiteral("") : s.trimmed(); };
    // No part binds 0, matching COALESCE(STOK_NO,0) in the statement.
    d.bind(S("C"), bos(k.CARI)).bind(S("G"), bos(k.CGRUP)).bind(S("S"), k.STOK_NO > 0 ? k.STOK_NO : 0.0);
    d.bind(S("I"), bos(k.STOK_ISKGRUP)).bind(S("O"), bos(k.ODE_KOD)).bind(S("N"), k.KURAL_NO).exec();
    if (d.next())
        throw IslemReddi(S("Aynı cari, stok ve ödeme için kural var (Kural No %1).").arg(d.value(0).toInt()));
    // The same key list builds both the insert and the update, so the two write the same columns.
    const QStringList kolonlar = b.keys();
    int no = k.KURAL_NO;
    // Number 0 means a new rule: RETURNING gives the number the database assigned, and 0 is kept
    // when no row comes back. The query is finished before the commit.
    if (no == 0) {
        Query m(db, InsertSql(S("ISKKURAL"), kolonlar) + S(" RETURNING KURAL_NO"));
        m.bindAll(b).exec();
        no = m.next() ? m.value(0).toInt() : 0;
        m.finish();
    } else {
        QVariantMap u = b;
        u.insert(S("KURAL_NO"), no);
        // An update that hits no row means the rule was deleted meanwhile; the refusal is thrown
        // before the commit.
        if (db.exec(S("UPDATE ISKKURAL SET ") + AssignSql(kolonlar) + S(" WHERE KURAL_NO=:KURAL_NO"), u) != 1)
            throw IslemReddi(S("Kural bulunamadı, başka bir kullanıcı silmiş olabilir."));
    }
    tr.commit();
    return no;
}

// Deleting a number that no longer exists affects no row and raises nothing.
void IskKuraliSil(const Db& db, int kuralNo)
{
    Transaction tr(db);
    db.exec(S("DELETE FROM ISKKURAL WHERE KURAL_NO=:N"), {{S("N"), kuralNo}});
    tr.commit();
}

// ---------------------------------------------------------------------------

TFormIskKuralBr::TFormIskKuralBr(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormIskKuralBr"));
    setWindowTitle(S("İskonto Kuralları"));
    auto* ana = new QVBoxLayout(this);
    Liste = new BoundQueryModel(this);
    SetTutarAlanlari(*Liste, {S("FIYAT_TL"), S("FIYAT_DOVIZ")});
    SetSayiAlanlari(*Liste, {S("ORAN"), S("ORAN1"), S("ORAN2"), S("ORAN3")});
    Grid = KayitListesi(this, "Grid", Liste);
    ana->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    BtnYeni = KomutDugmesi(this, alt, "BtnYeni", S("&Yeni"));
    BtnDegistir = KomutDugmesi(this, alt, "BtnDegistir", S("&Değiştir"));
    BtnSil = KomutDugmesi(this, alt, "BtnSil", S("&Sil"));
    alt->addStretch(1);
    BtnKapat = KomutDugmesi(this, alt, "BtnKapat", S("&Kapat"));
    ana->addLayout(alt);
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormIskKuralBr::BtnYeniClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormIskKuralBr::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormIskKuralBr::BtnSilClick));
    // A double-click on a row runs the same guarded "Değiştir" path as the button.
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this] { BtnDegistirClick(); }));
    EnterIleCiftTikla(Grid);
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    ac();
    resize(1240, 480);
}

void TFormIskKuralBr::ac()
{
    // The LEFT OUTER JOIN keeps rules with no part, whose part columns stay empty. The CASEs show
    // any ISLEM other than '+' as İskonto and any FIYAT_TUR other than 'A' as Satış Fiyatı.
    Liste->setStatement(
        m_ctx.Database1,
        S("SELECT K.KURAL_NO, K.CARI, K.CGRUP, S.STOK_KOD_NO, S.STOK_ADI_TR, K.STOK_ISKGRUP, K.ODE_KOD, "
          "CASE K.ISLEM WHEN '+' THEN 'Artırım' ELSE 'İskonto' END AS ISLEM, K.ORAN, K.ORAN1, K.ORAN2, K.ORAN3, "
          "CASE K.FIYAT_TUR WHEN 'A' THEN 'Alış Fiyatı' ELSE 'Satış Fiyatı' END AS FIYAT_TUR, K.FIYAT_TL, "
          "K.FIYAT_DOVIZ, K.DOVIZ_KOD FROM ISKKURAL K "
          "LEFT OUTER JOIN STOK S ON (S.STOK_NO=K.STOK_NO) ORDER BY K.KURAL_NO"));
    // Sixteen captions for the sixteen selected columns, in the same order.
    Liste->setCaptions({S("Kural No"), S("Cari Kodu"), S("Cari Grubu"), S("Stok Kodu"), S("Stok Adı"),
                        S("Stok İsk.Grubu"), S("Ödeme Kodu"), S("İşlem"), S("Oran %"), S("Oran 1"), S("Oran 2"),
                        S("Oran 3"), S("Fiyat Türü"), S("Fiyat TL"), S("Fiyat Döviz"), S("Döviz")});
    Liste->open();
    Grid->resizeColumnsToContents();
}

int TFormIskKuralBr::gecerli() const
{
    const QModelIndex i = Grid->currentIndex();
    // Column 0 is KURAL_NO; with no current row the result is 0, which the buttons treat as
    // nothing to do.
    return i.isValid() ? Liste->data(Liste->index(i.row(), 0), Qt::EditRole).toInt() : 0;
}

void TFormIskKuralBr::BtnYeniClick()
{
    TFormIskKuralSakla f(m_ctx, 0, this);
    // The list is read again only when the card was accepted, that is when a save went through.
    if (RunModal(f) == QDialog::Accepted)
        ac();
}

void TFormIskKuralBr::BtnDegistirClick()
{
    const int no = gecerli();
    if (no <= 0)
        return;
    TFormIskKuralSakla f(m_ctx, no, this);
    if (RunModal(f) == QDialog::Accepted)
        ac();
}

void TFormIskKuralBr::BtnSilClick()
{
    const int no = gecerli();
    // With no current row the question is not asked at all.
    if (no <= 0 || !AskYesNo(S("Kayıt Silinsin mi?"), MsgNo))
        return;
    IskKuraliSil(m_ctx.Database1, no);
    ac();
}

TFormIskKuralSakla::TFormIskKuralSakla(SessionContext& ctx, int kuralNo, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_no(kuralNo)
{
    setObjectName(S("FormIskKuralSakla"));
    setWindowTitle(S("İskonto Kuralı"));
    auto* ana = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Builds a line edit with a "..." button in a margin-less row and returns that row; both
    // out-parameters are set as a side effect.
    auto secili = [&](QLineEdit*& e, QPushButton*& b, const char* ad, const char* dugmeAdi) {
        auto* w = new QWidget(this);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        e = new QLineEdit(w);
        e->setObjectName(S(ad));
        h->addWidget(e);
        b = KomutDugmesi(w, h, dugmeAdi, S("..."));
        return w;
    };
    form->addRow(S("Cari Kodu"), secili(EditCari, BtnCariSec, "EditCari", "BtnCariSec"));
    CmbCGrup = kodKutusu("CmbCGrup", S("SELECT GRUP_KODU, GRUP_ADI FROM CARIYETKIGRUP ORDER BY GRUP_KODU"));
    form->addRow(S("Cari Grubu"), CmbCGrup);
    form->addRow(S("Stok Kodu"), secili(EditStokKod, BtnStokSec, "EditStokKod", "BtnStokSec"));
    KolonaSigdir(EditCari, m_ctx.Database1, S("ISKKURAL"), S("CARI"));
    KolonaSigdir(EditStokKod, m_ctx.Database1, S("STOK"), S("STOK_KOD_NO"));
    CmbStokIskGrup = kodKutusu("CmbStokIskGrup", S("SELECT ISKGRUP_KOD, ISKGRUP_ADI FROM STOKISKGRUP ORDER BY ISKGRUP_KOD"));
    form->addRow(S("Stok İskonto Grubu"), CmbStokIskGrup);
    CmbOdeKod = kodKutusu("CmbOdeKod", S("SELECT ODE_KOD, ADI FROM ODEPLAN ORDER BY ODE_KOD"));
    form->addRow(S("Ödeme Kodu"), CmbOdeKod);
    CmbIslem = new QComboBox(this);
    CmbIslem->setObjectName(S("CmbIslem"));
    CmbIslem->addItem(S("İskonto"), S("-"));
    CmbIslem->addItem(S("Artırım"), S("+"));
    form->addRow(S("İşlem"), CmbIslem);
    const char* oranlar[] = {"Oran %", "Oran 1", "Oran 2", "Oran 3"};
    // The four rates are percentages from 0 to 100 with two decimals.
    for (int i = 0; i < 4; ++i) {
        EditOran[i] = new QDoubleSpinBox(this);
        EditOran[i]->setObjectName(S("EditOran%1").arg(i));
        EditOran[i]->setRange(0, 100);
        EditOran[i]->setDecimals(2);
        form->addRow(S(oranlar[i]), EditOran[i]);
    }
    CmbFiyatTur = new QComboBox(this);
    CmbFiyatTur->setObjectName(S("CmbFiyatTur"));
    CmbFiyatTur->addItem(S("Satış Fiyatı"), S("S"));
    CmbFiyatTur->addItem(S("Alış Fiyatı"), S("A"));
    form->addRow(S("Fiyat Türü"), CmbFiyatTur);
    EditFiyatTl = new QLineEdit(this);
    EditFiyatTl->setObjectName(S("EditFiyatTl"));
    form->addRow(S("Özel Fiyat TL"), EditFiyatTl);
    EditFiyatDoviz = new QLineEdit(this);
    EditFiyatDoviz->setObjectName(S("EditFiyatDoviz"));
    SayiOkur(EditFiyatTl);
    SayiOkur(EditFiyatDoviz);
    form->addRow(S("Özel Fiyat Döviz"), EditFiyatDoviz);
    // An empty statement gives only the blank "any" item, and the currency codes are added after
    // it, with each code as the item's data.
    CmbDoviz = kodKutusu("CmbDoviz", {});
    for (const QString& kod : DovizKodlari(m_ctx.Database1))
        CmbDoviz->addItem(kod + S(" - ") + kod, kod);
    form->addRow(S("Döviz"), CmbDoviz);
    ana->addLayout(form);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnSakla = KomutDugmesi(this, alt, "BtnSakla", S("&Sakla"));
    BtnVazgec = KomutDugmesi(this, alt, "BtnVazgec", S("&Vazgeç"));
    ana->addLayout(alt);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormIskKuralSakla::BtnSaklaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Without an installed picker the button does nothing, and an empty choice leaves the typed
    // account in place.
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] {
                if (!cariSecici())
                    return;
                const QString kod = cariSecici()(m_ctx, this);
                if (!kod.isEmpty())
                    EditCari->setText(kod);
            }));
    // Only the part code is filled in; BtnSaklaClick looks the part number up again from that
    // code.
    connect(BtnStokSec, &QPushButton::clicked, this, Guarded([this] {
                TypeStok t;
                StokSecKayit(m_ctx, 1, t, this);
                if (t.StokNo > 0)
                    EditStokKod->setText(t.StokKod);
            }));

    // A rule deleted meanwhile makes IskKuraliOku throw out of this constructor, so no card is
    // shown for it.
    if (kuralNo > 0) {
        const IskKurali k = IskKuraliOku(ctx.Database1, kuralNo);
        EditCari->setText(k.CARI);
        KayitliKoduGoster(CmbCGrup, k.CGRUP);
        if (k.STOK_NO > 0)
            EditStokKod->setText(SqlLookup(ctx.Database1, S("SELECT STOK_KOD_NO FROM STOK WHERE STOK_NO=:N"), k.STOK_NO).toString());
        KayitliKoduGoster(CmbStokIskGrup, k.STOK_ISKGRUP);
        KayitliKoduGoster(CmbOdeKod, k.ODE_KOD);
        // ISLEM "+" selects index 1 (Artırım) and anything else index 0, matching the order the
        // items were added; FIYAT_TUR "A" is handled the same way below.
        CmbIslem->setCurrentIndex(k.ISLEM == S("+") ? 1 : 0);
        const double o[] = {k.ORAN, k.ORAN1, k.ORAN2, k.ORAN3};
        for (int i = 0; i < 4; ++i)
            SayiGoster(EditOran[i], o[i]);
        CmbFiyatTur->setCurrentIndex(k.FIYAT_TUR == S("A") ? 1 : 0);
        // The prices in the money format, each keeping the figure it was read with.
        for (const auto& [e, v] : {std::pair{EditFiyatTl, k.FIYAT_TL}, std::pair{EditFiyatDoviz, k.FIYAT_DOVIZ}})
            if (!v.isNull())
                SayiGoster(e, v.toDouble(), FormatMoney(v.toDouble(), MoneyDisplayFormat()));
        KayitliKoduGoster(CmbDoviz, k.DOVIZ_KOD);
    }
}

// The first item is blank with empty data, which saves as "any"; each row shows "code - name" and
// carries the code as its data.
QComboBox* TFormIskKuralSakla::kodKutusu(const char* ad, const QString& sql)
{
    auto* c = new QComboBox(this);
    c->setObjectName(S(ad));
    c->addItem(QString(), QString());
    if (sql.isEmpty())
        return c;
    Query q(m_ctx.Database1, sql);
    q.exec();
    while (q.next())
        c->addItem(q.value(0).toString() + S(" - ") + q.value(1).toString(), q.value(0).toString());
    return c;
}

void TFormIskKuralSakla::BtnSaklaClick()
{
    IskKurali k;
    k.KURAL_NO = m_no;
    k.CARI = EditCari->text().trimmed();
    k.CGRUP = CmbCGrup->currentData().toString();
    const QString stokKod = EditStokKod->text().trimmed();
    // An unknown part code is refused here, before IskKuraliSakla sees the rule.
    if (!stokKod.isEmpty()) {
        const QVariant no = SqlLookup(m_ctx.Database1, S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO=:K"), stokKod);
        if (no.isNull())
            throw IslemReddi(S("Stok Bulunamadı : %1").arg(stokKod));
        k.STOK_NO = no.toDouble();
    }
    k.STOK_ISKGRUP = CmbStokIskGrup->currentData().toString();
    k.ODE_KOD = CmbOdeKod->currentData().toString();
    k.ISLEM = CmbIslem->currentData().toString();
    // Rates left as shown keep every decimal they were read with.
    k.ORAN = SayiDegeri(EditOran[0]);
    k.ORAN1 = SayiDegeri(EditOran[1]);
    k.ORAN2 = SayiDegeri(EditOran[2]);
    k.ORAN3 = SayiDegeri(EditOran[3]);
    k.FIYAT_TUR = CmbFiyatTur->currentData().toString();
    // A blank field gives a typed null Double, meaning no special price. Other text must parse as
    // a Turkish-locale number, for example "1.250,50"; text that does not parse is refused.
    auto para = [](QLineEdit* e) -> QVariant {
        const QString t = e->text().trimmed();
        if (t.isEmpty())
            return QVariant(QMetaType(QMetaType::Double));
        bool ok = false;
        QLocale(QLocale::Turkish).toDouble(t, &ok);
        if (!ok)
            throw IslemReddi(S("Fiyat bir sayı olmalıdır: %1").arg(t));
        return SayiDegeri(e); // a price left as shown keeps the figure it was read with
    };
    k.FIYAT_TL = para(EditFiyatTl);
    k.FIYAT_DOVIZ = para(EditFiyatDoviz);
    k.DOVIZ_KOD = CmbDoviz->currentData().toString();
    // The number is kept in saklanan before accept; when IskKuraliSakla throws, accept is not
    // reached and the card stays open.
    saklanan = IskKuraliSakla(m_ctx.Database1, k);
    accept();
}

void IskKuralListesi(SessionContext& ctx, QWidget* parent)
{
    TFormIskKuralBr f(ctx, parent);
    RunModal(f);
}

} // namespace tornaly::stock
