/*
 * Maintains the VAT code sets (MUHKDV) and, for each set, its rates with four account codes
 * (MUHKDVAYR). Free functions read, store and delete both; TFormMuhKDV shows the sets in an upper
 * grid and the current set's rates below, storing each edit as its cell changes, and MuhKDVSec
 * returns the picked set. The flag m_yukleniyor is raised around every change the code makes to
 * the grids, so cellChanged stores only what the user typed. Two markers tell stored rows from new
 * ones: an editable code cell marks a set not yet stored, and a rate cell without Qt::UserRole
 * data marks a rate not yet stored; that data holds the stored rate, the key for update and
 * delete.
 */
#include "accounting/chart/MuhKDV.h"

#include "accounting/chart/HesapSec.h"
#include "controls/HucreDugmesi.h"
#include "controls/Arayuz.h"
#include "controls/KartDiyalogu.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "db/NullIfEmpty.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {
const QStringList hesapKolonlari = {QStringLiteral("MUH_KDV_A"), QStringLiteral("MUH_KDV_S"),
                                    QStringLiteral("MUH_KDV_A_IADE"), QStringLiteral("MUH_KDV_S_IADE")};
} // namespace

QList<QPair<QString, QString>> MuhKdvSetleri(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MUHKDV_KOD, MUHKDV_TANIM FROM MUHKDV ORDER BY MUHKDV_KOD"));
    q.exec();
    QList<QPair<QString, QString>> out;
    // Codes come trimmed, as mevcutSet and kaydedilmemisSetVar compare them.
    while (q.next())
        out << qMakePair(q.str(QStringLiteral("MUHKDV_KOD")).trimmed(), q.str(QStringLiteral("MUHKDV_TANIM")));
    return out;
}

QList<MuhKdvOrani> MuhKdvOranlari(const Db& db, const QString& set)
{
    Query q(db, QStringLiteral("SELECT * FROM MUHKDVAYR WHERE MUHKDV_KOD=:K ORDER BY KDV"));
    q.bind(QStringLiteral("K"), set).exec();
    QList<MuhKdvOrani> out;
    // Rates come ordered by KDV, with their account codes trimmed.
    while (q.next())
        out << MuhKdvOrani{q.num(QStringLiteral("KDV")), q.str(QStringLiteral("MUH_KDV_A")).trimmed(),
                           q.str(QStringLiteral("MUH_KDV_S")).trimmed(), q.str(QStringLiteral("MUH_KDV_A_IADE")).trimmed(),
                           q.str(QStringLiteral("MUH_KDV_S_IADE")).trimmed()};
    return out;
}

QString MuhKdvAciklamaYokMesaji()
{
    return QStringLiteral("KDV Seti Açıklaması Boş Olamaz.");
}

void MuhKdvSetKaydet(const Db& db, const QString& set, const QString& tanim)
{
    // A blank description refuses the save, so a set is never stored without one.
    if (tanim.trimmed().isEmpty())
        throw IslemReddi(MuhKdvAciklamaYokMesaji());
    const QVariantMap b{{QStringLiteral("K"), set.trimmed()}, {QStringLiteral("T"), tanim}};
    // Update first and insert only when no row matched, so the same call stores an existing set or
    // one that vanished meanwhile.
    if (db.exec(QStringLiteral("UPDATE MUHKDV SET MUHKDV_TANIM=:T WHERE MUHKDV_KOD=:K"), b) == 0)
        db.exec(QStringLiteral("INSERT INTO MUHKDV (MUHKDV_KOD, MUHKDV_TANIM) VALUES (:K, :T)"), b);
}

QString MuhKdvSetiZatenVarMesaji(const QString& set)
{
    return QStringLiteral("%1 Kodlu KDV Seti Zaten Var.").arg(set.trimmed());
}

void MuhKdvYeniSetKaydet(const Db& db, const QString& set, const QString& tanim)
{
    if (tanim.trimmed().isEmpty())
        throw IslemReddi(MuhKdvAciklamaYokMesaji());
    // Unlike MuhKdvSetKaydet, a code already stored is refused, so a new row never overwrites a
    // stored set's description.
    if (MuhKdvSetiVar(db, set))
        throw IslemReddi(MuhKdvSetiZatenVarMesaji(set));
    db.exec(QStringLiteral("INSERT INTO MUHKDV (MUHKDV_KOD, MUHKDV_TANIM) VALUES (:K, :T)"),
            {{QStringLiteral("K"), set.trimmed()}, {QStringLiteral("T"), tanim}});
}

QString MuhKdvSetiYokMesaji()
{
    return QStringLiteral("KDV Seti Saklanmadan Oran Girilemez. Önce Setin Açıklamasını Yazınız.");
}

bool MuhKdvSetiVar(const Db& db, const QString& set)
{
    Query q(db, QStringLiteral("SELECT 1 FROM MUHKDV WHERE MUHKDV_KOD=:K"));
    // Compared trimmed, like every write here.
    q.bind(QStringLiteral("K"), set.trimmed()).exec();
    return q.next();
}

void MuhKdvOranKaydet(const Db& db, const QString& set, const MuhKdvOrani& o, std::optional<double> eskiKdv)
{
    // Blank account codes go in as NULL; ESKI, the rate the row was stored at, falls back to the
    // new rate when there is none.
    QVariantMap b{{QStringLiteral("K"), set.trimmed()},       {QStringLiteral("KDV"), o.KDV},
                  {QStringLiteral("A"), NullIfBlank(o.MUH_KDV_A)}, {QStringLiteral("S"), NullIfBlank(o.MUH_KDV_S)},
                  {QStringLiteral("AI"), NullIfBlank(o.MUH_KDV_A_IADE)},
                  {QStringLiteral("SI"), NullIfBlank(o.MUH_KDV_S_IADE)},
                  {QStringLiteral("ESKI"), eskiKdv.value_or(o.KDV)}};
    Transaction tx(db);
    // Rates are written only under a stored set.
    if (!MuhKdvSetiVar(db, set))
        throw IslemReddi(MuhKdvSetiYokMesaji());
    // A rate with a stored key updates the row found by that key, so 18 changed to 20 moves that
    // row (ESKI 18, KDV 20); a new rate, or one whose stored row is gone, is inserted instead.
    if (!eskiKdv || db.exec(QStringLiteral("UPDATE MUHKDVAYR SET KDV=:KDV, MUH_KDV_A=:A, MUH_KDV_S=:S, "
                                           "MUH_KDV_A_IADE=:AI, MUH_KDV_S_IADE=:SI WHERE MUHKDV_KOD=:K AND KDV=:ESKI"),
                            b) == 0) {
        // The insert statement has no :ESKI placeholder, so that binding is dropped first.
        b.remove(QStringLiteral("ESKI"));
        db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_A, MUH_KDV_S, MUH_KDV_A_IADE, "
                               "MUH_KDV_S_IADE) VALUES (:K, :KDV, :A, :S, :AI, :SI)"),
                b);
    }
    tx.commit();
}

QString MuhKdvSetiKullaniliyorMesaji(int kartSayisi)
{
    return QStringLiteral("Bu KDV seti %1 kartta kullanılıyor, silinemez.").arg(kartSayisi);
}

void MuhKdvOranSil(const Db& db, const QString& set, double kdv)
{
    // No row deleted means the rate is no longer stored, and that is reported rather than passed
    // over.
    if (db.exec(QStringLiteral("DELETE FROM MUHKDVAYR WHERE MUHKDV_KOD=:K AND KDV=:KDV"),
                {{QStringLiteral("K"), set.trimmed()}, {QStringLiteral("KDV"), kdv}}) == 0)
        throw IslemReddi(QStringLiteral("Silinecek KDV oranı bulunamadı; başka bir kullanıcı silmiş olabilir."));
}

void MuhKdvSetSil(const Db& db, const QString& set)
{
    const QVariantMap b{{QStringLiteral("K"), set.trimmed()}};
    Transaction tx(db);
    const auto adlayan = [&](const char* tablo) {
        // Counts the rows of a table whose trimmed MUH_KDV_A equals the set code; the table name
        // comes only from the literals below.
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRIM(MUH_KDV_A)=:K").arg(QLatin1String(tablo)));
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toInt() : 0;
    };
    // The rows of STOK, FRT and MODEL that name the set are added up and the total is shown in the
    // refusal.
    const int kart = adlayan("STOK") + adlayan("FRT") + adlayan("MODEL");
    if (kart > 0)
        throw IslemReddi(MuhKdvSetiKullaniliyorMesaji(kart));
    // The link parameters and the bulk code assignment rules name a set too.
    if (adlayan("PARAFAT") + adlayan("MUHBAG") > 0)
        throw IslemReddi(QStringLiteral("Bu KDV seti muhasebe bağlantı parametrelerinde veya toplu muhasebe kodu "
                                        "atama kurallarında kullanılıyor, silinemez."));
    // Rates go first, then the set; the commit comes only after the set's DELETE touched a row.
    db.exec(QStringLiteral("DELETE FROM MUHKDVAYR WHERE MUHKDV_KOD=:K"), b);
    if (db.exec(QStringLiteral("DELETE FROM MUHKDV WHERE MUHKDV_KOD=:K"), b) == 0)
        throw IslemReddi(QStringLiteral("Silinecek KDV seti bulunamadı; başka bir kullanıcı silmiş olabilir."));
    tx.commit();
}

TFormMuhKDV::TFormMuhKDV(SessionContext& ctx, int mode, QWidget* parent)
    : DuzenlemeDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormMuhKDV"));
    setWindowTitle(QStringLiteral("KDV Alış-Satış-İade Muhasebe Kodu Tanımlama"));
    // The mode is kept in the "tag" property as well as deciding below whether Seç shows.
    setProperty("tag", mode);
    // Account cells pick from HesapSec mode 1, the posting-level accounts.
    hesapSecici = [this] { return HesapSec(m_ctx, 1, this); };

    GridSet = new QTableWidget(0, 2, this);
    GridSet->setObjectName(QStringLiteral("GridSet"));
    GridSet->setHorizontalHeaderLabels({QStringLiteral("Kod"), QStringLiteral("Açıklama")});
    GridSet->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridSet->verticalHeader()->hide();
    GridSet->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridOran = new QTableWidget(0, 5, this);
    GridOran->setObjectName(QStringLiteral("GridOran"));
    GridOran->setHorizontalHeaderLabels({QStringLiteral("KDV%"), QStringLiteral("Alış KDV Hesabı"),
                                         QStringLiteral("Satış KDV Hesabı"), QStringLiteral("A.İade KDV Hesabı"),
                                         QStringLiteral("S.İade KDV Hesabı")});
    GridOran->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridOran->verticalHeader()->hide();
    GridOran->installEventFilter(this);
    SiralanabilirYap(GridSet);
    SiralanabilirYap(GridOran);
    // Rates are reloaded only when the current row changes, not on a column move within the same
    // set.
    connect(GridSet, &QTableWidget::currentCellChanged, this,
            Guarded([this](int r, int, int pr, int) { if (r != pr) oranlariOku(); }));
    // Every edit of a set cell or a rate cell is stored at once through setSakla or oranSakla,
    // unless m_yukleniyor is raised.
    connect(GridSet, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { setSakla(r, c); }));
    connect(GridOran, &QTableWidget::cellChanged, this, Guarded([this](int r, int) { oranSakla(r); }));
    // Double-click goes through BtnSecClick, which does nothing unless Seç is shown.
    connect(GridSet, &QTableWidget::cellDoubleClicked, this, Guarded([this](auto&&...) { BtnSecClick(); }));
    EnterIleCiftTikla(GridSet); // Enter on a set picks it as a double click does
    // The account cells are read only; each one's ellipsis button picks its account.
    HucreDugmesiKur(GridOran, {1, 2, 3, 4}, Guarded([this](int r, int c) {
                        if (!hesapSecici || !GridOran->item(r, c))
                            return;
                        // The picked code written into the cell raises cellChanged, so oranSakla
                        // stores the rate with it; a cancelled pick leaves the cell as it was.
                        const QString kod = hesapSecici();
                        if (!kod.isEmpty())
                            GridOran->item(r, c)->setText(kod);
                    }));

    BtnYeniSet = new QPushButton(QStringLiteral("Yeni Set"), this);
    BtnYeniSet->setObjectName(QStringLiteral("BtnYeniSet"));
    BtnYeniOran = new QPushButton(QStringLiteral("Yeni Oran"), this);
    BtnYeniOran->setObjectName(QStringLiteral("BtnYeniOran"));
    BtnSetSil = new QPushButton(QStringLiteral("Set Sil"), this);
    BtnSetSil->setObjectName(QStringLiteral("BtnSetSil"));
    BtnOranSil = new QPushButton(QStringLiteral("Oran Sil"), this);
    BtnOranSil->setObjectName(QStringLiteral("BtnOranSil"));
    BtnSec = new QPushButton(QStringLiteral("Seç"), this);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    BtnSec->setVisible(mode == 1);
    BtnKapat = new QPushButton(QStringLiteral("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    for (auto* b : {BtnYeniSet, BtnYeniOran, BtnSetSil, BtnOranSil, BtnSec, BtnKapat})
        b->setAutoDefault(false);
    connect(BtnYeniSet, &QPushButton::clicked, this, Guarded([this] {
        // The blank cells go in under m_yukleniyor so setSakla does not run on them; the code cell
        // stays editable, which marks the row as a new set.
        m_yukleniyor = true;
        const int r = GridSet->rowCount();
        GridSet->insertRow(r);
        GridSet->setItem(r, 0, new QTableWidgetItem);
        GridSet->setItem(r, 1, new QTableWidgetItem);
        m_yukleniyor = false;
        GridSet->setCurrentCell(r, 0);
        // Editing starts on the code; the set is stored once both code and description are typed.
        GridSet->editItem(GridSet->item(r, 0));
    }));
    connect(BtnYeniOran, &QPushButton::clicked, this, Guarded([this] {
        if (mevcutSet().isEmpty())
            return;
        // A rate needs a stored set; a set typed but not stored yet is refused here.
        if (!MuhKdvSetiVar(m_db, mevcutSet()))
            throw IslemReddi(MuhKdvSetiYokMesaji());
        m_yukleniyor = true;
        const int r = GridOran->rowCount();
        GridOran->insertRow(r);
        // Only the rate cell is editable, the account cells being filled by their buttons; the row
        // gets no Qt::UserRole data, which marks it as a rate not stored.
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem;
            if (c > 0)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            GridOran->setItem(r, c, it);
        }
        m_yukleniyor = false;
        GridOran->setCurrentCell(r, 0);
        GridOran->editItem(GridOran->item(r, 0));
    }));
    connect(BtnSetSil, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnSetSilClick(); }));
    connect(BtnOranSil, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnOranSilClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnSecClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* alt = new QHBoxLayout;
    alt->addWidget(BtnYeniSet);
    alt->addWidget(BtnYeniOran);
    alt->addWidget(BtnSetSil);
    alt->addWidget(BtnOranSil);
    alt->addStretch();
    alt->addWidget(BtnSec);
    alt->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(GridSet, 1);
    lay->addWidget(GridOran, 2);
    lay->addLayout(alt);
    setleriOku();
    resize(820, 520);
}

QString TFormMuhKDV::mevcutSet() const
{
    // The code as the set is stored: its column takes 10 characters.
    const int r = GridSet->currentRow();
    // Example: "  KDV01 " in the cell gives "KDV01"; a longer code is cut to 10 characters.
    return r >= 0 && GridSet->item(r, 0) ? GridSet->item(r, 0)->text().trimmed().left(10) : QString();
}

void TFormMuhKDV::setleriOku()
{
    m_yukleniyor = true;
    const auto setler = MuhKdvSetleri(m_db);
    SiralamayiBirak(GridSet);
    GridSet->setRowCount(int(setler.size()));
    for (int r = 0; r < setler.size(); ++r) {
        auto* kod = new QTableWidgetItem(setler.at(r).first);
        // Stored codes are read only, which marks them as stored for setSakla.
        kod->setFlags(kod->flags() & ~Qt::ItemIsEditable);
        GridSet->setItem(r, 0, kod);
        GridSet->setItem(r, 1, new QTableWidgetItem(setler.at(r).second));
    }
    m_yukleniyor = false;
    // Stands on the first set's description, the cell users edit.
    if (!setler.isEmpty())
        GridSet->setCurrentCell(0, 1);
    // Called directly because the current row may not change, e.g. row 0 before and after, and the
    // rates must match the set now current.
    oranlariOku();
}

void TFormMuhKDV::oranlariOku()
{
    m_yukleniyor = true;
    const auto oranlar = MuhKdvOranlari(m_db, mevcutSet());
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    SiralamayiBirak(GridOran);
    GridOran->setRowCount(int(oranlar.size()));

    for (int r = 0; r < oranlar.size(); ++r) {
        const auto& o = oranlar.at(r);
        // The cell shows the rate in Turkish format, e.g. 18.5 as "18,5"; the raw number under
        // Qt::UserRole is the stored key used by oranSakla and BtnOranSilClick.
        auto* kdv = new QTableWidgetItem(tr.toString(o.KDV));
        kdv->setData(Qt::UserRole, o.KDV);
        GridOran->setItem(r, 0, kdv);
        int c = 1;
        for (const QString& h : {o.MUH_KDV_A, o.MUH_KDV_S, o.MUH_KDV_A_IADE, o.MUH_KDV_S_IADE}) {
            auto* it = new QTableWidgetItem(h);
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            GridOran->setItem(r, c++, it);
        }
    }
    m_yukleniyor = false;
}

void TFormMuhKDV::setSakla(int row, int kolon)
{
    // Changes made by the code itself, or on a row still being built, are not stored.
    if (m_yukleniyor || !GridSet->item(row, 0) || !GridSet->item(row, 1))
        return;
    const QString kod = GridSet->item(row, 0)->text().trimmed();
    const QString tanim = GridSet->item(row, 1)->text();
    // A new set's code waits for its description.
    if (kod.isEmpty() || (kolon == 0 && tanim.trimmed().isEmpty()))
        return;
    QTableWidgetItem* kodHucresi = GridSet->item(row, 0);
    // A row whose code can still be typed is a new set, not stored yet.
    const bool yeni = kodHucresi->flags() & Qt::ItemIsEditable;
    try {
        // Code is cut to 10 and description to 50 characters, the widths they are stored with.
        if (yeni)
            MuhKdvYeniSetKaydet(m_db, kod.left(10), tanim.left(50));
        else
            MuhKdvSetKaydet(m_db, kod.left(10), tanim.left(50));
        // The row shows the set as stored: its code without blanks, both
        // cut to their columns.
        m_yukleniyor = true;
        kodHucresi->setText(kod.left(10));
        GridSet->item(row, 1)->setText(tanim.left(50));
        m_yukleniyor = false;
        // Once stored, the code is the set's key and its rates': it stays as
        // stored (a corrected code would make a second set without them).
        if (yeni) {
            m_yukleniyor = true;
            kodHucresi->setFlags(kodHucresi->flags() & ~Qt::ItemIsEditable);
            m_yukleniyor = false;
        }
    } catch (const IslemReddi&) {
        if (yeni && MuhKdvSetiVar(m_db, kod.left(10))) {
            // A new set under a stored set's code: the typed row goes, the
            // stored set stays as it was.
            m_yukleniyor = true;
            // Removing the row moves the current set, so the rates are read again before the
            // refusal goes on.
            GridSet->removeRow(row);
            m_yukleniyor = false;
            oranlariOku();
            throw;
        }
        // The cell shows the stored description again.
        QString eski;
        // The stored description is found by the cut code: a stored set whose description was
        // blanked gets its text back, while a new set refused for a blank description finds none
        // and its cell stays empty.
        for (const auto& [k, t] : MuhKdvSetleri(m_db))
            if (k == kod.left(10))
                eski = t;
        m_yukleniyor = true;
        GridSet->item(row, 1)->setText(eski);
        m_yukleniyor = false;
        throw;
    }
}

void TFormMuhKDV::oranSakla(int row)
{
    // Changes by the code itself are not stored, nor rates without a current set.
    if (m_yukleniyor || mevcutSet().isEmpty())
        return;
    bool ok = false;
    // The rate is read in Turkish format, "18,5" giving 18.5; a cell that does not parse, such as
    // the empty rate of a new row whose account was picked first, stores nothing yet, and the
    // accounts go in once the rate is typed.
    const double kdv = QLocale(QLocale::Turkish, QLocale::Turkey).toDouble(GridOran->item(row, 0)->text(), &ok);
    if (!ok)
        return;
    MuhKdvOrani o;
    o.KDV = kdv;
    o.MUH_KDV_A = GridOran->item(row, 1)->text();
    o.MUH_KDV_S = GridOran->item(row, 2)->text();
    o.MUH_KDV_A_IADE = GridOran->item(row, 3)->text();
    o.MUH_KDV_S_IADE = GridOran->item(row, 4)->text();
    // An invalid value marks a new rate and sends nullopt, so MuhKdvOranKaydet inserts.
    const QVariant eski = GridOran->item(row, 0)->data(Qt::UserRole);
    try {
        MuhKdvOranKaydet(m_db, mevcutSet(), o, eski.isValid() ? std::optional<double>(eski.toDouble()) : std::nullopt);
    } catch (const IslemReddi&) {
        oranlariOku(); // a refused rate leaves the rows as stored
        throw;
    }
    // Reloading after the save gives the row its new key under Qt::UserRole and puts the rows back
    // in rate order.
    oranlariOku();
}

bool TFormMuhKDV::eventFilter(QObject* watched, QEvent* event)
{
    // Delete is consumed in the rate grid wherever it falls; in an account cell it empties the
    // cell, whose cellChanged then stores that account as NULL, and in the rate column it does
    // nothing.
    if (watched == GridOran && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        const int r = GridOran->currentRow(), c = GridOran->currentColumn();
        if (r >= 0 && c > 0)
            GridOran->item(r, c)->setText(QString());
        return true;
    }
    return DuzenlemeDiyalogu::eventFilter(watched, event);
}

// A set row with a code or description typed whose code MUHKDV does not hold.
bool TFormMuhKDV::kaydedilmemisSetVar() const
{
    QStringList kayitli;
    for (const auto& [kod, tanim] : MuhKdvSetleri(m_db))
        kayitli << kod;
    for (int r = 0; r < GridSet->rowCount(); ++r) {
        const QString kod = GridSet->item(r, 0) ? GridSet->item(r, 0)->text().trimmed() : QString();
        const QString tanim = GridSet->item(r, 1) ? GridSet->item(r, 1)->text().trimmed() : QString();
        // Compared with the stored codes cut to 10, as setSakla stores them; a row with both cells
        // blank does not count.
        if ((!kod.isEmpty() || !tanim.isEmpty()) && !kayitli.contains(kod.left(10)))
            return true;
    }
    return false;
}

bool TFormMuhKDV::kapanisSorusu()
{
    // The question is asked only when such a row exists; otherwise closing goes ahead.
    return !kaydedilmemisSetVar() || AskYesNo(VarsayilanKapanisSorusu());
}

void TFormMuhKDV::BtnSetSilClick()
{
    const QString set = mevcutSet();
    if (set.isEmpty())
        return;
    if (AskYesNoCancel(QStringLiteral("KDV Seti Oranlarıyla Birlikte Silinsin mi?")) != MsgYes)
        return;
    MuhKdvSetSil(m_db, set);
    // Reloading stands on the first set again.
    setleriOku();
}

void TFormMuhKDV::BtnOranSilClick()
{
    const int r = GridOran->currentRow();
    const QString set = mevcutSet();
    if (set.isEmpty() || r < 0 || !GridOran->item(r, 0))
        return;
    const QVariant kdv = GridOran->item(r, 0)->data(Qt::UserRole);
    if (!kdv.isValid()) { // a new rate not stored yet
        // Reloading drops the unstored row without asking.
        oranlariOku();
        return;
    }
    if (AskYesNoCancel(QStringLiteral("KDV Oranı Silinsin mi?")) != MsgYes)
        return;
    // Deleted by the stored rate held under Qt::UserRole.
    MuhKdvOranSil(m_db, set, kdv.toDouble());
    oranlariOku();
}

void TFormMuhKDV::BtnSecClick()
{
    // When Seç is hidden, double-click or Enter on a set picks nothing.
    if (!BtnSec->isVisible())
        return;
    const QString set = mevcutSet();
    if (set.isEmpty())
        return;
    // A set whose description is not typed yet is not stored: it is no set to pick.
    if (!MuhKdvSetiVar(m_db, set))
        throw IslemReddi(MuhKdvAciklamaYokMesaji());
    // Picking closes the window: a set typed on another row and not stored is asked about first.
    if (!kapanisSorusu())
        return;
    // The code returned is the trimmed one cut to 10, as stored.
    secilenKod = set;
    accept();
}

QString MuhKDVSec(SessionContext& ctx, int mode, QWidget* owner)
{
    TFormMuhKDV f(ctx, mode, owner);
    // Empty when the window is closed without picking.
    return f.exec() == QDialog::Accepted ? f.secilenKod : QString();
}

} // namespace tornaly::accounting
