/*
 * Keeps the cost centres of table MASRAFMR: free functions read, store and delete them and total
 * their voucher lines per month, and two dialogs sit on top of them. TFormMasMerSec lists every
 * cost centre, finds codes as the user types through MasMerTypeAhead, and opens TFormMasMerKarti
 * for a new or changed card, after which it reloads the list and stands on the saved code. The
 * card carries the version it was read at, so its update refuses a stored copy that changed or
 * vanished meanwhile. Deletion is refused while any FISAYR line carries the code.
 */
#include "accounting/chart/MasMer.h"

#include "accounting/transfer/MuhEntegre.h"
#include "db/KayitSurumu.h"
#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tornaly::accounting {

// Rows come ordered by code, which TFormMasMerSec::yenile relies on when it looks for the row to
// stand on.
QList<MasrafMerkezi> MasrafMerkezleri(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MASRAFM_KOD, MASRAFM_ADI, KAYIT_SURUM FROM MASRAFMR ORDER BY MASRAFM_KOD"));
    q.exec();
    QList<MasrafMerkezi> out;
    while (q.next())
        out << MasrafMerkezi{q.str(QStringLiteral("MASRAFM_KOD")), q.str(QStringLiteral("MASRAFM_ADI")),
                             KayitSurumuOku(q.value(QStringLiteral("KAYIT_SURUM")))};
    return out;
}

void MasrafMerkeziKaydet(const Db& db, const MasrafMerkezi& m, bool yeni)
{
    // The code is checked trimmed and stored trimmed, so a code of only blanks is refused before
    // any statement runs.
    if (m.MASRAFM_KOD.trimmed().isEmpty())
        throw MasMerHatasi(MasMerKodYokText());
    const QVariantMap b{{QStringLiteral("K"), m.MASRAFM_KOD.trimmed()},
                        {QStringLiteral("A"), m.MASRAFM_ADI}};
    try {
        // A new card is a plain INSERT: a code already stored fails on the key and comes back
        // below as the duplicate message.
        if (yeni) {
            db.exec(QStringLiteral("INSERT INTO MASRAFMR (MASRAFM_KOD, MASRAFM_ADI) VALUES (:K, :A)"), b);
        } else {
            // A copy older than the stored card, or of a card gone since, is refused.
            Transaction tx(db);
            // The lock compares the stored version with the one the card was read at; the UPDATE
            // after it must touch exactly one row, or the card is reported deleted.
            KayitKilitle(db, {QStringLiteral("MASRAFMR"), QStringLiteral("MASRAFM_KOD=:K"), {{QStringLiteral("K"), b.value(QStringLiteral("K"))}}},
                         m.KAYIT_SURUM);
            if (db.exec(QStringLiteral("UPDATE MASRAFMR SET MASRAFM_ADI=:A WHERE MASRAFM_KOD=:K"), b) != 1)
                throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
            tx.commit();
        }
    } catch (const DbError& e) {
        // Only a key clash is turned into the card's message; every other database error leaves
        // unchanged.
        if (e.isUniqueViolation())
            throw MasMerHatasi(QStringLiteral("Aynı Kodlu Kayıt Var."));
        throw;
    }
}

void MasrafMerkeziSil(const Db& db, const QString& kod)
{
    Transaction tx(db);
    // Check and delete run in one transaction, committed only after the DELETE touched exactly one
    // row.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM FISAYR WHERE MASRAFM_KOD=:K"));
    q.bind(QStringLiteral("K"), kod).exec();
    if (q.next() && q.value(0).toLongLong() > 0)
        throw MasMerHatasi(MasMerKullanimdaText());
    // The count's result is released before the DELETE runs on the same connection.
    q.finish();
    // A cost centre another workstation deleted meanwhile is not reported deleted.
    if (db.exec(QStringLiteral("DELETE FROM MASRAFMR WHERE MASRAFM_KOD=:K"), {{QStringLiteral("K"), kod}}) != 1)
        throw MasMerHatasi(KayitSilinmisMesaji());
    tx.commit();
}

MasMerArama MasMerTypeAhead(const QStringList& kodlar, const QString& aranan, QChar c)
{
    // Index of the first code that compares, ignoring case, at or after the text; past the end it
    // is the last code, and with no codes it is -1.
    auto yakin = [&](const QString& t) {
        for (int i = 0; i < kodlar.size(); ++i)
            if (kodlar.at(i).compare(t, Qt::CaseInsensitive) >= 0)
                return i;
        return int(kodlar.size()) - 1;
    };
    MasMerArama a;
    // Example: 36 characters typed and one more gives 37, so the search restarts from that
    // character alone.
    a.metin = aranan.size() + 1 > 36 ? QString(c) : aranan + c;
    a.satir = yakin(a.metin);
    // Example with codes 100, 110, 200: "1" then "1" gives "11", nearest is 110, which begins with
    // it, so row 1. "1" then "5" gives "15", nearest is 200, which does not begin with it, so the
    // 5 is dropped and "1" leads to row 0. With no codes satir stays -1 and the text is kept.
    if (a.satir >= 0 && !kodlar.at(a.satir).startsWith(a.metin, Qt::CaseInsensitive)) {
        a.metin.chop(1);
        // Dropping the only character leaves no text, and the list goes back to its first row.
        a.satir = a.metin.isEmpty() ? 0 : yakin(a.metin);
    }
    return a;
}

QList<QStringList> MasrafMerkeziAylik(const Db& db, const QString& kod)
{
    // Every month starts at zero, so a month without lines still gets its row.
    QList<QPair<double, double>> ay(12, {0, 0});
    Query q(db, QStringLiteral("SELECT AY, SUM(BORC), SUM(ALACAK) FROM FISAYR WHERE MASRAFM_KOD=:K GROUP BY AY"));
    q.bind(QStringLiteral("K"), kod).exec();
    while (q.next()) {
        const int a = q.value(0).toInt();
        // A month outside 1..12 is ignored rather than indexing past the list.
        if (a >= 1 && a <= 12)
            ay[a - 1] = {q.value(1).toDouble(), q.value(2).toDouble()};
    }
    auto tutar = [](double v) { return FormatMoney(v, MoneyDisplayFormat()); };
    QList<QStringList> out;
    double tb = 0, ta = 0;
    // The totals add the month sums as read; each row's balance text comes from its own debit and
    // credit.
    for (int i = 0; i < 12; ++i) {
        const auto [borc, alacak] = ay.at(i);
        out << QStringList{AyAdlari().at(i), tutar(borc), tutar(alacak), BakiyeMetni(borc, alacak)};
        tb += borc;
        ta += alacak;
    }
    out << QStringList{QStringLiteral("TOPLAM"), tutar(tb), tutar(ta), BakiyeMetni(tb, ta)};
    return out;
}

void MasMerAylikGoster(const SessionContext& ctx, const QString& kod, QWidget* owner)
{
    QDialog d(owner);
    d.setObjectName(QStringLiteral("FormMasMerAylik"));
    d.setWindowTitle(kod + QStringLiteral(" Kodlu Masraf Merkezinin Aylık Dağılımı"));
    const auto satirlar = MasrafMerkeziAylik(ctx.Database1, kod);
    // One row per month plus the total: 13 rows of four columns.
    auto* t = new QTableWidget(int(satirlar.size()), 4, &d);
    t->setHorizontalHeaderLabels({QStringLiteral("AYLAR"), QStringLiteral("BORÇ"), QStringLiteral("ALACAK"),
                                  QStringLiteral("KALAN")});
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralamaYok(t, QStringLiteral("the rows are the months in turn and the year's total"));
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            auto* it = new QTableWidgetItem(satirlar.at(r).at(c));
            // The amount columns are right-aligned; column 0, the month name, is not.
            if (c > 0)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, it);
        }
    t->resizeColumnsToContents();
    t->horizontalHeader()->setStretchLastSection(true);
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(t);
    d.resize(560, 460);
    RunModal(d);
}

TFormMasMerKarti::TFormMasMerKarti(const SessionContext& ctx, const QString& kod, bool yeni, QWidget* parent)
    : KartDiyalogu(parent), m_db(ctx.Database1), m_yeni(yeni)
{
    setObjectName(QStringLiteral("FormMasMerKarti"));
    setWindowTitle(QStringLiteral("Masraf Merkezleri Kayıt"));
    auto* baslik = new QLabel(QStringLiteral("Masraf Merkezi Kartı"), this);
    EditKod = new QLineEdit(this);
    EditKod->setObjectName(QStringLiteral("EditKod"));
    EditKod->setMaxLength(17);
    EditAdi = new QLineEdit(this);
    EditAdi->setObjectName(QStringLiteral("EditAdi"));
    EditAdi->setMaxLength(65);
    // An existing card scans the stored list for the exact code and keeps its version for the
    // save; a code no longer stored leaves the fields empty and the version 0.
    if (!yeni) {
        for (const auto& m : MasrafMerkezleri(m_db))
            if (m.MASRAFM_KOD == kod) {
                EditKod->setText(m.MASRAFM_KOD);
                EditAdi->setText(m.MASRAFM_ADI);
                m_surum = m.KAYIT_SURUM;
            }
        // The code is the key: an existing card may change only its name.
        EditKod->setReadOnly(true);
    }
    BtnSakla = new QPushButton(QStringLiteral("&Sakla"), this);
    BtnSakla->setObjectName(QStringLiteral("BtnSakla"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnSaklaClick(); }));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Masraf Merkezi Kodu"), EditKod);
    form->addRow(QStringLiteral("Masraf Merkezi Tanımı"), EditAdi);
    auto* alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(BtnSakla);
    alt->addWidget(BtnVazgec);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(baslik);
    lay->addLayout(form);
    lay->addLayout(alt);
    resize(480, sizeHint().height());
}

void TFormMasMerKarti::BtnSaklaClick()
{
    // The save throws on refusal, so the lines below are reached only after the row was stored,
    // and the card stays open with what was typed otherwise.
    MasrafMerkeziKaydet(m_db, {EditKod->text(), EditAdi->text(), m_surum}, m_yeni);
    // The saved code is returned trimmed, as it was stored, so the list can stand on it.
    kaydedilenKod = EditKod->text().trimmed();
    accept();
}

QString MasMerKarti(const SessionContext& ctx, const QString& kod, bool yeni, QWidget* owner)
{
    TFormMasMerKarti f(ctx, kod, yeni, owner);
    // Empty when the card is closed without saving.
    return RunModal(f) == QDialog::Accepted ? f.kaydedilenKod : QString();
}

TFormMasMerSec::TFormMasMerSec(const SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    setObjectName(QStringLiteral("FormMasMerSec"));
    setWindowTitle(QStringLiteral("MASRAF MERKEZLERİ KAYITLARI"));
    LabelAranan = new QLabel(this);
    LabelAranan->setObjectName(QStringLiteral("LabelAranan"));
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Masraf Merkezi Kodu"), QStringLiteral("Masraf Merkezi Tanımı")});
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    cxGrid->setModel(m_model);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    cxGrid->horizontalHeader()->setStretchLastSection(true);
    SiralanabilirYap(cxGrid);
    // Double-click picks the row in mode 1 and opens its card in any other mode, as Enter does in
    // eventFilter.
    connect(cxGrid, &QTableView::doubleClicked, this,
            Guarded([this](auto&&...) { m_mode == 1 ? BtnSecClick() : BtnDegistirClick(); }));
    // The grid's keys go through eventFilter first, for type-ahead and the Enter and Insert
    // shortcuts.
    cxGrid->installEventFilter(this);
    BtnSec = new QPushButton(QStringLiteral("&Seç"), this);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    // Only mode 1 offers picking.
    BtnSec->setVisible(mode == 1);
    BtnYeni = new QPushButton(QStringLiteral("Yeni Kayıt"), this);
    BtnYeni->setObjectName(QStringLiteral("BtnYeni"));
    BtnDegistir = new QPushButton(QStringLiteral("&Değiştir"), this);
    BtnDegistir->setObjectName(QStringLiteral("BtnDegistir"));
    BtnSil = new QPushButton(QStringLiteral("Kayıt Sil"), this);
    BtnSil->setObjectName(QStringLiteral("BtnSil"));
    BtnAylik = new QPushButton(QStringLiteral("Aylara Göre Durum"), this);
    BtnAylik->setObjectName(QStringLiteral("BtnAylik"));
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(BtnAylik, &QPushButton::clicked, this, Guarded([this](auto&&...) {
                // With no current row the monthly page is not opened.
                const QString kod = mevcutKod();
                if (!kod.isEmpty())
                    MasMerAylikGoster(m_ctx, kod, this);
            }));
    // No button becomes the dialog's default one, so Enter in the grid is left to eventFilter.
    for (auto* b : {BtnSec, BtnYeni, BtnDegistir, BtnSil, BtnAylik, BtnKapat})
        b->setAutoDefault(false);
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnSecClick(); }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnYeniClick(); }));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnDegistirClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this](auto&&...) { BtnSilClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* alt = new QHBoxLayout;
    for (auto* b : {BtnSec, BtnYeni, BtnDegistir, BtnSil, BtnAylik})
        alt->addWidget(b);
    alt->addStretch();
    alt->addWidget(BtnKapat);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(LabelAranan);
    lay->addWidget(cxGrid, 1);
    lay->addLayout(alt);
    // An empty position loads the list standing on its first row.
    yenile({});
    resize(640, 460);
}

bool TFormMasMerSec::eventFilter(QObject* watched, QEvent* event)
{
    // Only the grid's events are handled here.
    if (watched != cxGrid)
        return QDialog::eventFilter(watched, event);
    // Changing focus ends a type-ahead search.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        m_aranan.clear();
        aramaGoster();
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter is consumed so the dialog does not act on it as well.
        if (enter) {
            Guard([this] { m_mode == 1 ? BtnSecClick() : BtnDegistirClick(); });
            return true;
        }
        // Insert ends the search before the new card opens.
        if (k->key() == Qt::Key_Insert) {
            m_aranan.clear();
            aramaGoster();
            Guard([this] { BtnYeniClick(); });
            return true;
        }
        if (k->key() == Qt::Key_Backspace && !m_aranan.isEmpty()) {
            // The shorter text is searched again: the list moves to its nearest code.
            const QString kisa = m_aranan.left(m_aranan.size() - 1);
            m_aranan.clear();
            const auto [kodlar, satirlar] = kodSirasiyla();
            int satir = -1;
            // Replaying from empty text goes through the same drops as typing did; e.g. "11" after
            // Backspace replays "1" and lands on 100 in the list 100, 110, 200.
            for (const QChar c : kisa) {
                const MasMerArama a = MasMerTypeAhead(kodlar, m_aranan, c);
                m_aranan = a.metin;
                satir = a.satir;
            }
            if (satir >= 0 && satir < satirlar.size())
                cxGrid->setCurrentIndex(m_model->index(satirlar.at(satir), 0));
        } else if (k->key() == Qt::Key_Escape && !m_aranan.isEmpty()) {
            // Esc ends a search; the browse stays open.
            m_aranan.clear();
        } else if (k->text().size() == 1 && k->text().at(0).isPrint() && !(k->modifiers() & Qt::AltModifier)) {
            // The codes are put in order on each key, so a list sorted by another column still
            // finds codes in code order.
            const auto [kodlar, satirlar] = kodSirasiyla();
            const MasMerArama a = MasMerTypeAhead(kodlar, m_aranan, k->text().at(0));
            m_aranan = a.metin;
            if (a.satir >= 0 && a.satir < satirlar.size())
                cxGrid->setCurrentIndex(m_model->index(satirlar.at(a.satir), 0));
        } else {
            // Any other key ends the search and passes on unhandled; Escape and Backspace with no
            // search text land here too.
            m_aranan.clear();
            aramaGoster();
            return QDialog::eventFilter(watched, event);
        }
        aramaGoster();
        // Every key handled above is consumed, and the label shows the search as it now stands.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The codes in their order, with the rows that show them: the typed code
// finds its row whichever column the list is sorted by.
QPair<QStringList, QList<int>> TFormMasMerSec::kodSirasiyla() const
{
    // Row indices are sorted, not the model, so what the user sees stays in place.
    QList<int> satirlar;
    for (int r = 0; r < m_model->rowCount(); ++r)
        satirlar << r;
    // Plain QString order on the code text; rows with equal codes keep their model order.
    std::stable_sort(satirlar.begin(), satirlar.end(),
                     [this](int a, int b) { return m_model->item(a, 0)->text() < m_model->item(b, 0)->text(); });
    QStringList kodlar;
    for (int r : satirlar)
        kodlar << m_model->item(r, 0)->text();
    // kodlar[i] is the code of model row satirlar[i], so the type-ahead's index maps back to a
    // grid row.
    return {kodlar, satirlar};
}

void TFormMasMerSec::aramaGoster()
{
    // An empty search leaves the label blank.
    LabelAranan->setText(m_aranan.isEmpty() ? QString() : QStringLiteral("Aranan: ") + m_aranan);
}

void TFormMasMerSec::yenile(const QString& konum)
{
    SiralamayiBirak(cxGrid);
    m_model->removeRows(0, m_model->rowCount());

    int hedef = 0;
    const auto liste = MasrafMerkezleri(m_db);
    for (int r = 0; r < liste.size(); ++r) {
        m_model->appendRow({new QStandardItem(liste.at(r).MASRAFM_KOD), new QStandardItem(liste.at(r).MASRAFM_ADI)});
        // The list is ordered by code, so hedef ends on the last code at or before konum: with
        // A10, A20, A30 and konum A25 it is row 1, and a deleted A20 leaves the list on A10. A
        // konum before every code, or none, keeps row 0.
        if (!konum.isEmpty() && liste.at(r).MASRAFM_KOD <= konum)
            hedef = r;
    }
    cxGrid->resizeColumnToContents(0);
    // An empty table gets no current row, and mevcutKod then gives an empty code.
    if (m_model->rowCount() > 0)
        cxGrid->setCurrentIndex(m_model->index(hedef, 0));
}

QString TFormMasMerSec::mevcutKod() const
{
    const int r = cxGrid->currentIndex().row();
    // No current row gives an empty code, which each caller treats as nothing to do.
    return r >= 0 ? m_model->item(r, 0)->text() : QString();
}

void TFormMasMerSec::BtnSecClick()
{
    secilenKod = mevcutKod();
    // Without a current row the dialog stays open.
    if (!secilenKod.isEmpty())
        accept();
}

void TFormMasMerSec::BtnYeniClick()
{
    const QString kod = MasMerKarti(m_ctx, {}, true, this);
    // A card closed without saving leaves the list as it was.
    if (!kod.isEmpty())
        yenile(kod);
}

void TFormMasMerSec::BtnDegistirClick()
{
    const QString mevcut = mevcutKod();
    if (mevcut.isEmpty())
        return;
    const QString kod = MasMerKarti(m_ctx, mevcut, false, this);
    if (!kod.isEmpty())
        yenile(kod);
}

void TFormMasMerSec::BtnSilClick()
{
    const QString kod = mevcutKod();
    if (kod.isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    MasrafMerkeziSil(m_db, kod);
    // Refreshing at the deleted code stands the list on the code before it, or on the first row if
    // none comes before.
    yenile(kod);
}

QString MasMerSec(const SessionContext& ctx, int mode, QWidget* owner)
{
    TFormMasMerSec f(ctx, mode, owner);
    return f.exec() == QDialog::Accepted ? f.secilenKod : QString();
}

} // namespace tornaly::accounting
