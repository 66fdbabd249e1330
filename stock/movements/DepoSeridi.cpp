/*
 * Shows one part's quantity in each warehouse as a one-row strip. DepoSeridiOku reads warehouse
 * names and shelf places from DEPO and STOKMIK and quantities from V_DEPO. TDepoSeridi::goster
 * turns them into headings and cells, then fixes the widget's height to that row.
 * MuadilKodSatirlari lists the codes linked to a stock code in STOKKOD, with name, price and
 * quantity.
 */
#include "stock/movements/DepoSeridi.h"
#include "controls/Siralama.h"

#include "money/Money.h"
#include "util/Utf8.h"

#include <QHeaderView>
#include <QScrollBar>

namespace tornaly::stock {

namespace {

using text::S;

constexpr int kDepoSiniri = 10; // V_DEPO carries ten warehouse columns

} // namespace

QStringList DepoSeridiBasliklari(const Db& db)
{
    Query q(db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY SIRA, DEPO_KODU"));
    q.exec();
    QStringList out;
    // Warehouses past the tenth are dropped; Toplam is always the last heading.
    while (q.next() && out.size() < kDepoSiniri)
        out << q.str(S("DEPO_ADI")).trimmed() + S(" DK:") + q.str(S("DEPO_KODU")).trimmed();
    out << S("Toplam");
    return out;
}

DepoSeridiDegerleri DepoSeridiOku(const Db& db, double stokNo)
{
    DepoSeridiDegerleri d;
    // A stock number that is not positive gives headings only and no quantities, so the strip
    // shows empty cells.
    if (!(stokNo > 0)) {
        d.basliklar = DepoSeridiBasliklari(db);
        return d;
    }
    // The left join keeps every warehouse. KAYIT counts only this part's STOKMIK rows, so kayitli
    // tells whether the part is recorded there even without a shelf.
    Query r(db, S("SELECT D.DEPO_ADI, MAX(M.RAF_YERI) AS RAF, COUNT(M.DEPO_KOD) AS KAYIT FROM DEPO D LEFT JOIN STOKMIK M "
                  "ON M.DEPO_KOD = D.DEPO_KODU AND M.STOK_NO = :N GROUP BY D.SIRA, D.DEPO_KODU, D.DEPO_ADI "
                  "ORDER BY D.SIRA, D.DEPO_KODU"));
    r.bind(S("N"), stokNo).exec();
    while (r.next() && d.basliklar.size() < kDepoSiniri) {
        const QString ad = r.str(S("DEPO_ADI")).trimmed(), raf = r.str(S("RAF")).trimmed();
        d.basliklar << (raf.isEmpty() ? ad : ad.left(10) + S(">") + raf);
        d.depolar << ad;
        d.raflar << raf;
        d.kayitli << (r.num(S("KAYIT")) > 0);
    }
    r.finish();
    d.basliklar << S("Toplam");
    Query q(db, S("SELECT * FROM V_DEPO WHERE STOK_NO = :N"));
    const bool var = q.bind(S("N"), stokNo).exec().next();
    // Heading c-1 takes column DEPOMc. With three warehouses there are four headings, so DEPOM1 to
    // DEPOM3 are read, then MIK as the total; without a V_DEPO row all are 0.
    for (int c = 1; c < d.basliklar.size(); ++c)
        d.miktarlar << (var ? q.num(S("DEPOM%1").arg(c)) : 0.0);
    d.miktarlar << (var ? q.num(S("MIK")) : 0.0);
    return d;
}

TDepoSeridi::TDepoSeridi(const Db& db, QWidget* parent, const QString& toplamBasligi)
    : QTableWidget(1, 0, parent), m_db(db), m_toplamBasligi(toplamBasligi)
{
    setObjectName(S("GridDepo"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A crowded window squeezes the grids above it instead.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SiralamaYok(this, S("one row: the part's quantity in each warehouse"));
    goster(0);
}

void TDepoSeridi::showEvent(QShowEvent* e)
{
    QTableWidget::showEvent(e);
    yuksekligiAyarla(); // the style and fonts are in place only now
}

void TDepoSeridi::yuksekligiAyarla()
{
    ensurePolished();
    resizeRowToContents(0);
    // The fixed height fits the header, the single row and a horizontal scrollbar, so the row
    // stays in view when the columns overflow.
    setFixedHeight(horizontalHeader()->sizeHint().height() + rowHeight(0) + horizontalScrollBar()->sizeHint().height() +
                   2 * frameWidth());
}

void TDepoSeridi::goster(double stokNo)
{
    DepoSeridiDegerleri d = DepoSeridiOku(m_db, stokNo);
    if (!m_toplamBasligi.isEmpty())
        d.basliklar.last() = m_toplamBasligi;
    // With m_bosRafIsaretli, a warehouse that has a STOKMIK record gets the short name and shelf
    // heading even when the shelf is blank. m_rafBasligi runs after it and replaces every
    // warehouse heading. Neither touches the last, total heading.
    if (m_bosRafIsaretli)
        for (int i = 0; i < d.depolar.size() && i < d.basliklar.size() - 1; ++i)
            if (d.kayitli.at(i))
                d.basliklar[i] = d.depolar.at(i).left(10) + S(">") + d.raflar.at(i);
    if (m_rafBasligi)
        for (int i = 0; i < d.depolar.size() && i < d.basliklar.size() - 1; ++i)
            d.basliklar[i] = S("Raf:[") + d.raflar.at(i) + S("] / [") + d.depolar.at(i) + S("]");
    setColumnCount(int(d.basliklar.size()));
    setHorizontalHeaderLabels(d.basliklar);
    for (int c = 0; c < columnCount(); ++c) {
        auto* it = new QTableWidgetItem(c < d.miktarlar.size() ? FormatMoney(d.miktarlar.at(c), S(",0.##")) : QString());
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(0, c, it);
    }
    yuksekligiAyarla();
}

QList<MuadilKod> MuadilKodSatirlari(const Db& db, const QString& stokKodu)
{
    QList<MuadilKod> out;
    // A blank code returns an empty list without running a query.
    if (stokKodu.trimmed().isEmpty())
        return out;
    // The union takes codes linked in either direction and drops duplicates. The left joins keep a
    // code that has no STOK or V_DEPO row.
    Query q(db, S("SELECT K.KOD, S.STOK_ADI_TR, S.SAT_FYT_TL, V.MIK FROM "
                  "(SELECT ESKI_KOD AS KOD FROM STOKKOD WHERE STOK_KOD = :K "
                  "UNION SELECT STOK_KOD AS KOD FROM STOKKOD WHERE ESKI_KOD = :K) K "
                  "LEFT JOIN STOK S ON S.STOK_KOD_NO = K.KOD LEFT JOIN V_DEPO V ON V.STOK_NO = S.STOK_NO "
                  "ORDER BY K.KOD"));
    q.bind(S("K"), stokKodu.trimmed()).exec();
    while (q.next())
        out << MuadilKod{q.str(S("KOD")), q.str(S("STOK_ADI_TR")), q.num(S("SAT_FYT_TL")), q.num(S("MIK"))};
    return out;
}

} // namespace tornaly::stock
