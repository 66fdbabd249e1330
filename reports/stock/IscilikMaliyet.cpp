/*
 * Keeps a monthly labour unit cost for each year in PARAMKEY rows under one fixed key, with a
 * local-currency and a foreign-currency amount per month, and edits them in a twelve-row grid.
 * IscilikMaliyetleri reads a year into twelve entries in month order. IscilikMaliyetleriniKaydet
 * checks every month before it deletes and rewrites them in one transaction. The dialog fills the
 * grid in yukle, parses it back in BtnKaydetClick, and uses m_degisti with kapanisSorusu so that
 * typed values are saved or dropped before the year changes or the dialog closes. Only a user
 * whose cost right starts with "Y" may edit.
 */
#include "reports/stock/IscilikMaliyet.h"

#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "reports/criteria/Kosullar.h"

#include <QDate>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace tornaly::reports {

namespace {

// KEY1 of every labour-cost row: KEY2 holds the year, KEY3 the month number, NUM1 the local cost
// and NUM2 the foreign cost.
const QString kAnahtar = QStringLiteral("ISCILIK_MLYT");

QString IM(const char* s) { return QString::fromUtf8(s); }

const QStringList& ayAdlari()
{
    static const QStringList a{IM("Ocak"),   IM("Şubat"), IM("Mart"),    IM("Nisan"),   IM("Mayıs"), IM("Haziran"),
                               IM("Temmuz"), IM("Ağustos"), IM("Eylül"), IM("Ekim"),    IM("Kasım"), IM("Aralık")};
    return a;
}

} // namespace

QList<IscilikMaliyeti> IscilikMaliyetleri(const Db& db, int yil)
{
    QList<IscilikMaliyeti> out;
    // Each month starts as a not-found entry, so the result always has twelve entries in month
    // order, even when the year has no rows. Rows read below replace their slot at index ay-1.
    for (int ay = 1; ay <= 12; ++ay)
        out.append({ay, 0, 0, false, false, false});
    Query q(db, QStringLiteral("SELECT KEY3, NUM1, NUM2 FROM PARAMKEY WHERE KEY1=:K AND KEY2=:Y"));
    q.bindAll({{QStringLiteral("K"), kAnahtar}, {QStringLiteral("Y"), yil}}).exec();
    while (q.next()) {
        const int ay = q.value(0).toInt();
        // A row whose KEY3 is outside 1..12 is skipped rather than indexed. A row that is found
        // sets var even when both NUM columns are null, and tlVar/dvzVar follow each column's null
        // state, so a stored null stays apart from a stored 0.
        if (ay >= 1 && ay <= 12)
            out[ay - 1] = {ay, q.value(1).toDouble(), q.value(2).toDouble(), true, !q.value(1).isNull(),
                           !q.value(2).isNull()};
    }
    return out;
}

bool IscilikMaliyetiDegistirebilir(const SessionContext& ctx)
{
    // Only the first character counts, without regard to case, so "y" and "Yes" both grant the
    // right. An empty maliyet gives an empty left(1) and refuses it.
    return ctx.AktifKullanici.maliyet.left(1).toUpper() == QLatin1String("Y");
}

void IscilikMaliyetleriniKaydet(const SessionContext& ctx, const Db& db, int yil, const QList<IscilikMaliyeti>& aylar)
{
    // All checks run before the transaction opens (the right first, then each month's range and
    // sign), so a refusal leaves the stored year as it was.
    RequireRight(IscilikMaliyetiDegistirebilir(ctx));
    for (const IscilikMaliyeti& m : aylar) {
        if (m.ay < 1 || m.ay > 12)
            throw IslemReddi(IM("Geçersiz ay: %1").arg(m.ay));
        // The sign is checked only on months marked var. A value whose own flag is off is still
        // tested, but the grid leaves such a value at 0.
        if (m.var && (m.tl < 0 || m.dvz < 0))
            throw IslemReddi(IM("%1 ayının işçilik maliyeti eksi olamaz.").arg(ayAdlari().at(m.ay - 1)));
    }
    Transaction tr(db);
    for (const IscilikMaliyeti& m : aylar) {
        const QVariantMap b{{QStringLiteral("K"), kAnahtar}, {QStringLiteral("Y"), yil}, {QStringLiteral("A"), m.ay}};
        // Each listed month's row is removed first, so an empty month (var false) ends with no
        // row. A month missing from the list keeps its row.
        db.exec(QStringLiteral("DELETE FROM PARAMKEY WHERE KEY1=:K AND KEY2=:Y AND KEY3=:A"), b);
        if (!m.var)
            continue;
        QVariantMap v = b;
        // A cost not given stays no value: its lines are not costed in that currency.
        const QVariant yok(QMetaType(QMetaType::Double));
        // The typed null double goes in for a currency that was not given, so IscilikMaliyetleri
        // reads it back with that currency's flag off.
        v.insert(QStringLiteral("N1"), m.tlVar ? QVariant(m.tl) : yok);
        v.insert(QStringLiteral("N2"), m.dvzVar ? QVariant(m.dvz) : yok);
        // An insert that touches anything other than exactly one row throws before commit, so the
        // transaction is left uncommitted.
        if (db.exec(QStringLiteral("INSERT INTO PARAMKEY (KEY1, KEY2, KEY3, NUM1, NUM2) VALUES (:K, :Y, :A, :N1, :N2)"), v) != 1)
            throw IslemReddi(IM("%1 ayının işçilik maliyeti yazılamadı.").arg(ayAdlari().at(m.ay - 1)));
    }
    tr.commit();
}

TFormIscilikMaliyet::TFormIscilikMaliyet(const ReportMenuEnv& env, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormIscilikMaliyet"));
    setWindowTitle(IM("Aylık İşçilik Maliyeti"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(IM("Yıl"), this));
    SpinYil = new QSpinBox(this);
    SpinYil->setObjectName(QStringLiteral("SpinYil"));
    SpinYil->setRange(1990, 2100);
    // The session's working year is used when it is positive. Otherwise the current calendar year
    // is used.
    const int yil = env.ctx && env.ctx->CalismaYiliNo > 0 ? env.ctx->CalismaYiliNo : QDate::currentDate().year();
    SpinYil->setValue(yil);
    // The year picks the months shown; leaving typed months asks in yilDegisti.
    KayittanBagimsiz(SpinYil);
    ust->addWidget(SpinYil);
    ust->addStretch();
    lay->addLayout(ust);
    lay->addWidget(new QLabel(IM("Boş bırakılan ayın işçilik satırları maliyetlendirilmez."), this));
    Grid = new QTableWidget(12, 3, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({IM("Ay"), IM("İşçilik Maliyeti"), IM("İşçilik Maliyeti Dvz")});
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SiralamaYok(Grid, QStringLiteral("the twelve months of a year, edited in place"));
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    BtnKaydet = new QPushButton(IM("&Kaydet"), this);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnKapat = new QPushButton(IM("K&apat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    alt->addWidget(BtnKaydet);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    resize(520, 460);
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded([this] { BtnKaydetClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    // itemChanged also fires while yukle fills the grid. m_yukleniyor keeps those filled-in items
    // from marking the form as changed.
    connect(Grid, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem*) {
                if (!m_yukleniyor)
                    m_degisti = true;
            }));
    connect(SpinYil, &QSpinBox::valueChanged, this, Guarded([this](int) { yilDegisti(); }));
    // Without the cost right the costs are shown, not changed.
    if (!IscilikMaliyetiDegistirebilir(*env.ctx)) {
        Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        BtnKaydet->setEnabled(false);
    }
    yukle();
}

void TFormIscilikMaliyet::yilDegisti()
{
    // Also returns when geriAl has already reset the spin box to the loaded year.
    if (SpinYil->value() == m_yil)
        return;
    // Another year: what was typed for this one is kept or dropped first. A
    // refused save, like "Vazgeç", leaves the year whose months are shown.
    const auto geriAl = [this] {
        // The blocker keeps this setValue from calling yilDegisti again.
        const QSignalBlocker b(SpinYil);
        SpinYil->setValue(m_yil);
    };
    bool devam = false;
    // kapanisSorusu may save through BtnKaydetClick, which throws IslemReddi on bad input. The
    // year is put back before the exception goes on, so the spin box still names the months in the
    // grid.
    try {
        devam = kapanisSorusu();
    } catch (...) {
        geriAl();
        throw;
    }
    if (!devam) {
        geriAl();
        return;
    }
    // Reads the new year and clears m_degisti.
    yukle();
}

void TFormIscilikMaliyet::yukle()
{
    m_yukleniyor = true;
    // m_yil is the year the grid shows. Saving uses it rather than the spin box, which may already
    // hold the next year.
    m_yil = SpinYil->value();
    const QList<IscilikMaliyeti> aylar = IscilikMaliyetleri(m_env.ctx->Database1, m_yil);
    for (const IscilikMaliyeti& m : aylar) {
        // Every load replaces all 36 items. The month-name column is made read-only, while the
        // cost columns keep the grid's edit rights.
        auto* ad = new QTableWidgetItem(ayAdlari().at(m.ay - 1));
        ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
        Grid->setItem(m.ay - 1, 0, ad);
        for (int c = 1; c <= 2; ++c) {
            const bool var = c == 1 ? m.tlVar : m.dvzVar;
            // A cost that is not set shows as empty text, which BtnKaydetClick reads back as "not
            // given" rather than as zero.
            auto* it = new QTableWidgetItem(var ? FormatMoney(c == 1 ? m.tl : m.dvz, MoneyDisplayFormat()) : QString());
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grid->setItem(m.ay - 1, c, it);
        }
    }
    m_degisti = false;
    m_yukleniyor = false;
}

bool TFormIscilikMaliyet::BtnKaydetClick()
{
    QList<IscilikMaliyeti> aylar;
    for (int r = 0; r < 12; ++r) {
        // A row whose local cell holds an amount and whose foreign cell is empty yields tl set,
        // tlVar and var true, and dvzVar false. A row with both cells empty keeps var false, so
        // saving removes that month.
        IscilikMaliyeti m{r + 1, 0, 0, false, false, false};
        for (int c = 1; c <= 2; ++c) {
            const QString metin = Grid->item(r, c) ? Grid->item(r, c)->text().trimmed() : QString();
            if (metin.isEmpty())
                continue;
            double v = 0;
            QString hata;
            // NaN is refused here as well, because a NaN would pass the negative check when
            // saving.
            if (!TutarOku(metin, &v, &hata) || std::isnan(v))
                throw IslemReddi(IM("%1: geçerli bir tutar giriniz: %2").arg(ayAdlari().at(r), metin));
            (c == 1 ? m.tl : m.dvz) = v;
            (c == 1 ? m.tlVar : m.dvzVar) = true;
            m.var = true;
        }
        aylar << m;
    }
    // After a successful save, yukle shows the stored values in the money format and clears the
    // changed flag.
    IscilikMaliyetleriniKaydet(*m_env.ctx, m_env.ctx->Database1, m_yil, aylar);
    yukle();
    ShowInfo(IM("Kayıt Saklanmıştır..."));
    // Reaching here means the save worked. Any failure throws, and kapanisSorusu passes that
    // exception on to its caller.
    return true;
}

bool TFormIscilikMaliyet::kapanisSorusu()
{
    if (!m_degisti)
        return true;
    // Yes saves, and the answer follows the save. No drops the typed values. Any other answer
    // keeps the dialog and year as they are.
    switch (AskYesNoCancel(IM("Değişiklikler saklansın mı?"))) {
    case MsgYes: return BtnKaydetClick();
    case MsgNo: return true;
    default: return false;
    }
}

} // namespace tornaly::reports
