/*
 * Builds the BA-BS report for a period. It reads every document from a list of SQL sources and
 * splits each document's amount without VAT by VAT rate. It then folds the documents into one
 * summary per partner and keeps the summaries whose whole-lira total lies between two limits.
 * BbKaynaklar describes each source as SQL fragments, BaBsBelgeleri runs them, and BaBsOzeti
 * groups and filters the result. In TBABSRapor, Hesapla fills the document and summary grids and
 * writes the SQL it ran to a log file. Mutabakat Formu prints one reconciliation letter per
 * summary that the last Hesapla left, in the grid's current order.
 */
#include "reports/accounting/BaBs.h"

#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "dm/DatMLis.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/MaliOrtak.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tornaly::reports {

namespace {

// Decodes UTF-8 literals, so the Turkish letters in screen texts and letters come out right.
QString BbS(const char* s) { return QString::fromUtf8(s); }

// One source of documents. `satirlar` names the line table whose net line
// amounts split the base by rate; without it the whole base goes to the rate
// the document carries (`oran`).
struct BbKaynak {
    // One-character code copied onto every document read from this source; BaBsTipMetni turns it
    // into the name shown in the grid.
    QString tip;
    QString from;      // FROM ... WHERE ... (without the period)
    // Column expressions for partner code, base without VAT, VAT, document number, invoice number,
    // date, single rate and partner text. fatNo, oran and ad may be empty and are read as NULL
    // through BbKolon; the others go into the SQL as they stand, so they must be set.
    QString cari, net, kdv, no, fatNo, tarih, oran, ad;
    QString satirlar;  // "ALISAYR L ON L.ALIS_NO=X.ALIS_NO"; empty: no lines
    QString satirKey;  // the document number on the line
    // When set, the document query groups by these columns and reads NULL for the partner text, so
    // ad is not used.
    QString grupla;    // GROUP BY of a source summed per invoice
};

// Puts NULL where a source has no column for a field, so every source's inner SELECT has the same
// eight columns for the one outer query.
QString BbKolon(const QString& e) { return e.isEmpty() ? QStringLiteral("NULL") : e; }

// Returns the sources in the order they are read and listed. BA has three fixed sources plus the
// IKI_AALIS one when that table exists. BS has seven fixed ones plus the IKI_SATIS one when that
// table exists.
QList<BbKaynak> BbKaynaklar(const Db& db, BaBsTur tur)
{
    const Dialect& d = db.dialect();
    const QString netAlis = QStringLiteral("COALESCE(X.NETTUT,0)-COALESCE(X.KDVTUT,0)");
    // The sales base adds KDVTEV_TUT back to NETTUT minus KDVTUT; the purchase base does not.
    // COALESCE counts a NULL amount as 0, instead of turning the whole difference NULL, which the
    // outer filter Y.NT>=0 would drop.
    const QString netSatis = QStringLiteral("COALESCE(X.NETTUT,0)-COALESCE(X.KDVTUT,0)+COALESCE(X.KDVTEV_TUT,0)");
    QList<BbKaynak> k;
    // BA returns its own list at the end of this block; everything after it builds the BS list.
    if (tur == BaBsTur::BA) {
        k << BbKaynak{QStringLiteral("A"), QStringLiteral("FROM ALIS X WHERE X.TIP IN ('F','R','A','E')"),
                    QStringLiteral("X.CARIKOD"), netAlis, QStringLiteral("COALESCE(X.KDVTUT,0)"),
                    QStringLiteral("X.ALIS_NO"), QStringLiteral("X.FATIRSNO"), QStringLiteral("X.FATARIH"), {}, {},
                    QStringLiteral("ALISAYR L ON L.ALIS_NO=X.ALIS_NO"), QStringLiteral("L.ALIS_NO"), {}};
        // A vehicle invoice of several vehicles is one document.
        k << BbKaynak{QStringLiteral("C"), QStringLiteral("FROM AALIS X WHERE X.TIP IN ('F','R','A','E')"),
                    QStringLiteral("X.CARIKOD"), QStringLiteral("SUM(COALESCE(X.NETTUT,0)-COALESCE(X.KDVTUT,0))"),
                    QStringLiteral("SUM(COALESCE(X.KDVTUT,0))"), QStringLiteral("MIN(X.ALIS_NO)"),
                    QStringLiteral("X.FATIRSNO"), QStringLiteral("X.FATARIH"), QStringLiteral("MAX(X.MASRAF)"), {}, {},
                    {}, QStringLiteral("X.FATARIH, X.FATIRSNO, X.CARIKOD")};
        // Added only when the table exists, so a database without it still runs the report.
        if (d.tableExists(db, QStringLiteral("IKI_AALIS")))
            k << BbKaynak{QStringLiteral("V"), QStringLiteral("FROM IKI_AALIS X WHERE X.TIP IN ('S','T')"),
                        QStringLiteral("X.CARIKOD"), QStringLiteral("COALESCE(X.ALIS_FYT_TL,0)-COALESCE(X.KDVTUT,0)"),
                        QStringLiteral("COALESCE(X.KDVTUT,0)"), QStringLiteral("X.ALIS_ID"), QStringLiteral("X.BELGE_NO"),
                        QStringLiteral("X.BELGE_TRH"), QStringLiteral("X.KDV"), {}, {}, {}, {}};
        // A slip source: one row per FISGA line, with the partner code and rate from the line and
        // the date from its FISG header. It has no invoice number, and its line text is read as
        // the partner's name when the code has no CARI row.
        k << BbKaynak{QStringLiteral("P"),
                    QStringLiteral("FROM FISGA F JOIN FISG X ON X.HRK_NO=F.HRK_NO WHERE X.TIP='A' AND F.TIP IN ('P','C')"),
                    QStringLiteral("F.KOD"), QStringLiteral("COALESCE(F.BORC,0)-COALESCE(F.KDV_TUT,0)"),
                    QStringLiteral("COALESCE(F.KDV_TUT,0)"), QStringLiteral("F.HRK_NO"), {}, QStringLiteral("X.TARIH"),
                    QStringLiteral("F.KDV"), QStringLiteral("F.ACIKLAMA1"), {}, {}, {}};
        return k;
    }
    // The SATIS sources differ only in their type code and the TIP values they take. Each splits
    // its base by rate from its SATISAYR lines.
    const auto satis = [&](const char* tip, const char* kinds) {
        return BbKaynak{QString::fromLatin1(tip), QStringLiteral("FROM SATIS X WHERE X.TIP IN (%1)").arg(QString::fromLatin1(kinds)),
                      QStringLiteral("X.CARIKOD"), netSatis, QStringLiteral("COALESCE(X.KDVTUT,0)"),
                      QStringLiteral("X.SATIS_NO"), QStringLiteral("X.FATIRSNO"), QStringLiteral("X.FATARIH"), {}, {},
                      QStringLiteral("SATISAYR L ON L.SATIS_NO=X.SATIS_NO"), QStringLiteral("L.SATIS_NO"), {}};
    };
    k << satis("Y", "'M'") << satis("N", "'N'") << satis("S", "'F','R','A','E'");
    k << BbKaynak{QStringLiteral("M"), QStringLiteral("FROM ASATIS X WHERE X.TIP IN ('R','F','A','E')"),
                QStringLiteral("X.CARIKOD"), netAlis, QStringLiteral("COALESCE(X.KDVTUT,0)"), QStringLiteral("X.SATIS_NO"),
                QStringLiteral("X.FATIRSNO"), QStringLiteral("X.FATARIH"), QStringLiteral("X.MASRAF"), {}, {}, {}, {}};
    // WHERE 1=1 gives this source the same shape as the others, whose FROM text always ends inside
    // a WHERE clause. The period condition is appended to it, and the per-rate line query cuts the
    // text at " WHERE ".
    k << BbKaynak{QStringLiteral("I"), QStringLiteral("FROM SERFAT X WHERE 1=1"), QStringLiteral("X.CARI_KOD"),
                QStringLiteral("COALESCE(X.NET_TUTAR,0)-COALESCE(X.KDV_TUTARI,0)+COALESCE(X.KDVTEV_TUT,0)"),
                QStringLiteral("COALESCE(X.KDV_TUTARI,0)"), QStringLiteral("X.SATIS_NO"), QStringLiteral("X.FAT_NO"),
                QStringLiteral("X.TARIH"), {}, {}, QStringLiteral("SERFATDT L ON L.SATIS_NO=X.SATIS_NO"),
                QStringLiteral("L.SATIS_NO"), {}};
    if (d.tableExists(db, QStringLiteral("IKI_SATIS"))) {
        // When IKI_AALIS exists too, a sale is left out if its ARAC_ID appears there with a TIP
        // other than S or T.
        const QString haric = d.tableExists(db, QStringLiteral("IKI_AALIS"))
                                  ? QStringLiteral(" AND X.ARAC_ID NOT IN (SELECT ARAC_ID FROM IKI_AALIS "
                                                   "WHERE ARAC_ID IS NOT NULL AND TIP NOT IN ('S','T'))")
                                  : QString();
        k << BbKaynak{QStringLiteral("2"), QStringLiteral("FROM IKI_SATIS X WHERE X.TIP='F'") + haric,
                    QStringLiteral("X.CARIKOD"), QStringLiteral("COALESCE(X.SAT_FYT_TL,0)-COALESCE(X.KDVTUT,0)"),
                    QStringLiteral("COALESCE(X.KDVTUT,0)"), QStringLiteral("X.SATIS_ID"), QStringLiteral("X.BELGE_NO"),
                    QStringLiteral("X.BELGE_TRH"), QStringLiteral("X.KDV"), {}, {}, {}, {}};
    }
    // The BS slip source reads ALACAK lines of FISG headers of TIP 'V', where the BA one reads
    // BORC lines of TIP 'A'.
    k << BbKaynak{QStringLiteral("K"),
                QStringLiteral("FROM FISGA F JOIN FISG X ON X.HRK_NO=F.HRK_NO WHERE X.TIP='V' AND F.TIP='C'"),
                QStringLiteral("F.KOD"), QStringLiteral("COALESCE(F.ALACAK,0)-COALESCE(F.KDV_TUT,0)"),
                QStringLiteral("COALESCE(F.KDV_TUT,0)"), QStringLiteral("F.HRK_NO"), {}, QStringLiteral("X.TARIH"),
                QStringLiteral("F.KDV"), QStringLiteral("F.ACIKLAMA1"), {}, {}, {}};
    // Bonus invoices keep no VAT total: it is their lines' VAT.
    k << BbKaynak{QStringLiteral("R"),
                QStringLiteral("FROM PRIMFAT X LEFT JOIN (SELECT SATIS_NO AS VNO, SUM(COALESCE(GER_TUT,0)/100.0*COALESCE(KDV,0)) "
                               "AS KDVTUT FROM PRIMFATD GROUP BY SATIS_NO) V ON V.VNO=X.SATIS_NO WHERE 1=1"),
                QStringLiteral("X.CARIKOD"), QStringLiteral("COALESCE(X.NETTUT,0)-COALESCE(V.KDVTUT,0)"),
                QStringLiteral("COALESCE(V.KDVTUT,0)"),
                QStringLiteral("X.SATIS_NO"), QStringLiteral("X.FATNO"), QStringLiteral("X.FATARIH"), {}, {},
                QStringLiteral("PRIMFATD L ON L.SATIS_NO=X.SATIS_NO"), QStringLiteral("L.SATIS_NO"), {}};
    return k;
}

// Column text with surrounding blanks removed; a NULL value gives an empty string.
QString BbTemiz(const QVariant& v) { return v.toString().trimmed(); }

} // namespace

// Screen name of a source's type code; an unknown code is shown as the code itself.
QString BaBsTipMetni(const QString& tip)
{
    static const QHash<QString, QString> t{
        {QStringLiteral("A"), BbS("Alış")},
        {QStringLiteral("C"), BbS("Araç Alış")},
        {QStringLiteral("V"), BbS("2.El Araç Alış")},
        {QStringLiteral("P"), BbS("Peşin Alış")},
        {QStringLiteral("Y"), BbS("Prim Faturası(Servis)")},
        {QStringLiteral("N"), BbS("Prim Faturası(Araç Satış)")},
        {QStringLiteral("S"), BbS("Satış")},
        {QStringLiteral("M"), BbS("Araç Satış")},
        {QStringLiteral("I"), BbS("İşemri Faturası")},
        {QStringLiteral("2"), BbS("2.El Araç Satış")},
        {QStringLiteral("K"), BbS("Mahsup Girişi")},
        {QStringLiteral("R"), BbS("Prim Faturası(Araç Satış)")}};
    return t.value(tip, tip);
}

// Reads each source in turn and appends its documents to one vector. Documents therefore stay
// grouped by source in BbKaynaklar order, and within a source they are ordered by date, then
// document number. log, when given, receives the text of every query run; iz gets one progress
// step per source.
QVector<BaBsBelge> BaBsBelgeleri(const Db& db, BaBsTur tur, const QDate& bas, const QDate& son, QStringList* log,
                                 IsIzleyici* iz)
{
    QVector<BaBsBelge> out;
    const QList<BbKaynak> kaynaklar = BbKaynaklar(db, tur);
    int bitti = 0;
    for (const BbKaynak& k : kaynaklar) {
        // The same period condition and bind values serve both this source's document query and
        // its line query.
        Kosullar kos(QStringLiteral("D"));
        kos.gunler(k.tarih, bas, son);
        const bool grup = !k.grupla.isEmpty();
        // The outer selection reads the inner names.
        const QString sql = QStringLiteral("SELECT Y.CK, Y.NT, Y.KT, Y.B_NO, Y.FN, Y.TR, Y.ORAN, Y.AD, C.FIRMA_ADI, C.FIRMA_ADI2, "
                             "C.KIMLIKNO, C.VN, C.ADRES_1, C.ADRES_2, C.SEMT, C.ILI, C.TEL1, C.FAKS FROM (SELECT %1 AS CK, "
                             "%2 AS NT, %3 AS KT, %4 AS B_NO, %5 AS FN, %6 AS TR, %7 AS ORAN, %8 AS AD ")
                  .arg(k.cari, k.net, k.kdv, k.no, BbKolon(k.fatNo), k.tarih,
                       BbKolon(k.oran), grup ? QStringLiteral("NULL") : BbKolon(k.ad)) +
              k.from + kos.sql() + (grup ? QStringLiteral(" GROUP BY ") + k.grupla : QString()) +
              QStringLiteral(") Y LEFT JOIN CARI C ON C.CARI_KOD=Y.CK WHERE Y.NT>=0 ORDER BY Y.TR, Y.B_NO");
        if (log)
            *log << sql;
        Query q(db, sql);
        q.bindAll(kos.binds()).exec();
        // Maps each document number of this source to its index in out, so line sums reach the
        // right document; a repeated number keeps the later index.
        QHash<double, int> sira;
        // First index of this source's documents; the line step and digerine touch only entries
        // from here on.
        const int ilk = out.size();
        while (q.next()) {
            BaBsBelge b;
            b.TIP = k.tip;
            b.CARIKOD = BbTemiz(q.value(0));
            b.NETTUT = q.value(1).toDouble();
            b.KDVTUT = q.value(2).toDouble();
            b.HRK_NO = q.value(3).toDouble();
            b.FATNO = BbTemiz(q.value(4));
            b.TARIH = q.value(5).toDateTime();
            // A source with its own single rate puts the whole base under that rate: NETTUT 1000
            // at rate 20 gives matrah {20: 1000}. A NULL or blank rate leaves matrah empty for the
            // line step or digerine.
            if (!q.value(6).isNull() && !q.value(6).toString().trimmed().isEmpty())
                b.matrah[q.value(6).toDouble()] += b.NETTUT;
            // A NULL C.FIRMA_ADI is taken as no CARI row. The partner's details then come from the
            // source's own text and code, as the else branch does.
            if (!q.value(8).isNull()) {
                // Both name parts joined by a blank and trimmed, so a missing second part leaves
                // no trailing blank.
                b.FIRMA_ADI = (BbTemiz(q.value(8)) + QLatin1Char(' ') + BbTemiz(q.value(9))).trimmed();
                b.KIMLIKNO = BbTemiz(q.value(10));
                b.VN = BbTemiz(q.value(11));
                b.ADRES = (BbTemiz(q.value(12)) + QLatin1Char(' ') + BbTemiz(q.value(13))).trimmed();
                b.SEMT = BbTemiz(q.value(14));
                b.ILI = BbTemiz(q.value(15));
                b.TEL1 = BbTemiz(q.value(16));
                b.FAKS = BbTemiz(q.value(17));
            } else {
                // A code typed on a slip line: its text names the partner, and
                // the code itself is the identity (11 digits) or tax number (10).
                b.FIRMA_ADI = BbTemiz(q.value(7));
                if (b.CARIKOD.size() == 11)
                    b.KIMLIKNO = b.CARIKOD;
                else if (b.CARIKOD.size() == 10)
                    b.VN = b.CARIKOD;
            }
            sira.insert(b.HRK_NO, out.size());
            out.append(b);
        }
        // A document left without any rate keeps its base in the other column.
        const auto digerine = [&] {
            // Runs after the line step, so only documents that carried no rate and got no line
            // amount end up here; their digerMatrah is their whole NETTUT.
            for (int i = ilk; i < out.size(); ++i)
                if (out[i].matrah.isEmpty())
                    out[i].digerMatrah = out[i].NETTUT;
        };
        // The base per rate from the lines of the documents read above.
        if (!k.satirlar.isEmpty() && out.size() != ilk) {
            // Reuses the source's FROM: the line join goes in before " WHERE ", then the source's
            // filter and the period follow. For example, FROM ALIS X WHERE ... becomes FROM ALIS X
            // JOIN ALISAYR L ON L.ALIS_NO=X.ALIS_NO WHERE ... . GER_TUT is then summed per
            // document and line rate.
            const QString lsql = QStringLiteral("SELECT %1, L.KDV, SUM(COALESCE(L.GER_TUT,0)) ").arg(k.satirKey) +
                                 k.from.left(k.from.indexOf(QStringLiteral(" WHERE "))) + QStringLiteral(" JOIN ") +
                                 k.satirlar + k.from.mid(k.from.indexOf(QStringLiteral(" WHERE "))) + kos.sql() +
                                 QStringLiteral(" GROUP BY %1, L.KDV").arg(k.satirKey);
            if (log)
                *log << lsql;
            Query l(db, lsql);
            l.bindAll(kos.binds()).exec();
            while (l.next()) {
                // Line sums of documents the document query dropped, such as those with a negative
                // base, find no entry in sira and are skipped.
                const auto it = sira.constFind(l.value(0).toDouble());
                if (it != sira.cend())
                    out[*it].matrah[l.value(1).toDouble()] += l.value(2).toDouble();
            }
        }
        digerine();
        // Counts sources, not rows: with seven sources the progress moves in seven steps.
        RaporAdimi(iz, ++bitti, int(kaynaklar.size()), BbS("%1 okundu.").arg(BaBsTipMetni(k.tip)));
    }
    return out;
}

// True when any document ended with no rate. This adds the "Matrah Diğer" column to the document
// grid and the "KDV Diğer" column to the summary grid.
bool BaBsDigerOranVar(const QVector<BaBsBelge>& belgeler)
{
    return std::any_of(belgeler.begin(), belgeler.end(), [](const BaBsBelge& b) { return b.matrah.isEmpty(); });
}

// Every rate met in any document, each once and in ascending order, since QMap keeps its keys
// sorted; these become the per-rate columns.
QList<double> BaBsOranlari(const QVector<BaBsBelge>& belgeler)
{
    QMap<double, bool> m;
    for (const BaBsBelge& b : belgeler)
        for (auto it = b.matrah.cbegin(); it != b.matrah.cend(); ++it)
            m.insert(it.key(), true);
    return m.keys();
}

// Groups the documents by the chosen key and keeps the groups whose whole-lira base lies within
// alt and ust, both inclusive. The result is sorted by that whole-lira base, largest first, then
// by firm name.
QVector<BaBsOzet> BaBsOzeti(const QVector<BaBsBelge>& belgeler, BaBsGrup grup, double alt, double ust)
{
    QMap<QString, BaBsOzet> gruplar;
    // Keeps the greatest text met for each field. A group whose documents disagree, or leave a
    // field empty, then shows one non-empty value whatever the document order.
    const auto buyuk = [](QString& a, const QString& b) {
        if (b > a)
            a = b;
    };
    for (const BaBsBelge& b : belgeler) {
        QString key;
        switch (grup) {
        // QChar(1) separates the key's parts, so identity "12" with tax number "3" cannot match
        // identity "1" with tax number "23".
        case BaBsGrup::KimlikVergi: key = b.KIMLIKNO + QChar(1) + b.VN; break;
        case BaBsGrup::KimlikVergiAd: key = b.KIMLIKNO + QChar(1) + b.VN + QChar(1) + b.FIRMA_ADI; break;
        case BaBsGrup::Ad: key = b.FIRMA_ADI; break;
        }
        // Partners without either number would all fall into one line under
        // somebody's name: each keeps its own line.
        if (grup != BaBsGrup::Ad && b.KIMLIKNO.isEmpty() && b.VN.isEmpty())
            key += QChar(2) + b.CARIKOD;
        // operator[] creates an empty summary the first time a key is met; later documents of the
        // same key add to it.
        BaBsOzet& o = gruplar[key];
        buyuk(o.FIRMA_ADI, b.FIRMA_ADI);
        buyuk(o.KIMLIKNO, b.KIMLIKNO);
        buyuk(o.VN, b.VN);
        buyuk(o.ADRES, b.ADRES);
        buyuk(o.SEMT, b.SEMT);
        buyuk(o.ILI, b.ILI);
        buyuk(o.TEL1, b.TEL1);
        buyuk(o.FAKS, b.FAKS);
        ++o.SAYI;
        o.NETTUT += b.NETTUT;
        o.KDVTUTAR += b.KDVTUT;
        // VAT per rate is base times rate over 100: a base of 1,000 at 20 gives 200. oranli adds
        // these up for the document.
        double oranli = 0;
        for (auto it = b.matrah.cbegin(); it != b.matrah.cend(); ++it) {
            o.kdv[it.key()] += it.value() * it.key() / 100.0;
            oranli += it.value() * it.key() / 100.0;
        }
        o.digerMatrah += b.digerMatrah;
        // What the rated bases do not explain: a document with KDVTUT 210 whose rates explain 200
        // adds 10 here. A rateless document adds its whole VAT.
        o.digerKdv += b.KDVTUT - oranli;
    }
    QVector<BaBsOzet> out;
    for (const BaBsOzet& o : gruplar) {
        // The threshold is on the whole-number part; a tiny epsilon keeps a
        // sum such as 7999.999999999 of 8000 from falling a lira short.
        const double tam = std::floor(o.NETTUT + 1e-7);
        // With alt 8000, a partner at 7,999.99 floors to 7,999 and is left out, while one at
        // 8,000.40 floors to 8,000 and stays.
        if (tam >= alt && tam <= ust)
            out.append(o);
    }
    // Ties on the whole-lira base and name keep the grouping key's order, since stable_sort keeps
    // the QMap order.
    std::stable_sort(out.begin(), out.end(), [](const BaBsOzet& a, const BaBsOzet& b) {
        const double x = std::floor(a.NETTUT + 1e-7), y = std::floor(b.NETTUT + 1e-7);
        return x != y ? x > y : a.FIRMA_ADI < b.FIRMA_ADI;
    });
    return out;
}

// ---------------------------------------------------------------------------
// The letters.

namespace {

// Fixed text at the given rectangle, optionally bold.
report::Element BbYazi(const QString& text, double x, double y, double w, double h, bool bold = false)
{
    report::Element e;
    e.kind = report::ElementKind::Label;
    e.text = text;
    e.rect = QRectF(x, y, w, h);
    e.font.bold = bold;
    return e;
}

// A value printed from the current record's field, with the format passed through as given.
report::Element BbAlan(const QString& field, double x, double y, double w, double h, const QString& format = {})
{
    report::Element e;
    e.kind = report::ElementKind::Field;
    e.field = field;
    e.format = format;
    e.rect = QRectF(x, y, w, h);
    return e;
}

// A word-wrapped memo bound to the field, whose text holds the field name in brackets.
report::Element BbMetin(const QString& field, double x, double y, double w, double h)
{
    report::Element e = BbAlan(field, x, y, w, h);
    e.kind = report::ElementKind::Memo;
    e.text = QLatin1Char('[') + field + QLatin1Char(']');
    e.wordWrap = true;
    return e;
}

} // namespace

// Builds a report with one record per summary; each record prints one letter in a single detail
// band. The subject, body and reply texts are the same in every record and are carried as fields,
// so the wrapped memos can print them. The reply is asked for seven days after the print date.
report::Report MutabakatFormu(const QVector<BaBsOzet>& ozet, const BaBsMektup& m, const ReportMenuEnv& env)
{
    const QString kisa = QStringLiteral("dd.MM.yyyy");
    const bool ba = m.tur == BaBsTur::BA;
    const QString konu = ba ? BbS(" Konu : Ba Formu Mutabakatı Hakkında") : BbS(" Konu : Bs Formu Mutabakatı Hakkında");
    const QString govde =
        BbS(" Vergi Usul Kanunu 362 sayılı Genel Tebliği hükümlerine göre ") + m.bas.toString(kisa) + QLatin1Char('-') +
        m.son.toString(kisa) +
        (ba ? BbS(" tarihleri için verilmesi gereken Ba formlarının karşılıklı mutabakatının temini için Şirketinize "
                "yapmış olduğumuz mal ve hizmet alışlarımızın belge adedi ve KDV hariç tutarı aşağıdaki gibidir.")
            : BbS(" tarihleri için verilmesi gereken Bs formlarının karşılıklı mutabakatının temini için Şirketinize "
                "yapmış olduğumuz mal ve hizmet satışlarımızın belge adedi ve KDV hariç tutarı aşağıdaki gibidir."));
    const QString cevap = BbS(" Adet ve tutar konusunda mutabık olup olmadığınızın aşağıdaki bölüm doldurularak ") +
                          m.baski.addDays(7).toString(kisa) + BbS(" tarihine kadar ") + m.faks +
                          BbS(" numaralı faksımıza göndermenizi rica ederiz.");
    QVector<QVector<QVariant>> rows;
    for (const BaBsOzet& o : ozet)
        rows.append({o.FIRMA_ADI, o.ADRES, o.SEMT + QLatin1Char(' ') + o.ILI, o.TEL1, o.FAKS, o.SAYI, o.NETTUT, konu,
                     govde, cevap});
    report::Report r;
    r.name = QStringLiteral("QuickRep1");
    r.title = BbS("Mutabakat Formu");
    // These names must match the fields the elements below bind to. SEMTILI is SEMT and ILI joined
    // by a blank.
    r.source = report::RecordsSource({QStringLiteral("FIRMA_ADI"), QStringLiteral("ADRES"), QStringLiteral("SEMTILI"),
                                      QStringLiteral("TEL1"), QStringLiteral("FAKS"), QStringLiteral("SAYI"),
                                      QStringLiteral("NETTUT"), QStringLiteral("KONU"), QStringLiteral("GOVDE"),
                                      QStringLiteral("CEVAP")},
                                     rows);
    r.font.pointSize = 10;
    // The letter runs down one band by a running y; each block adds its own height, so the blocks
    // below it shift with it.
    report::Band& d = r.detail;
    d.height = 270;
    double y = 0;
    // Without a data module no company heading is printed, and the letter starts at the top of the
    // band.
    if (env.datm) {
        d.add(BbYazi(env.datm->FirmaBaslik(), 0, y, 190, 7, true));
        y += 7;
        QStringList satirlar = env.datm->FirmaSatirlari();
        // The authorised person under the company's name.
        if (!env.datm->FirmaYetkilisi().isEmpty())
            satirlar.prepend(env.datm->FirmaYetkilisi());
        for (const QString& s : satirlar) {
            d.add(BbYazi(s, 0, y, 190, 5));
            y += 5;
        }
    }
    d.add(BbYazi(m.baski.toString(kisa), 150, y + 4, 40, 5));
    y += 14;
    d.add(BbYazi(BbS("Sayın"), 0, y, 30, 5, true));
    d.add(BbAlan(QStringLiteral("FIRMA_ADI"), 0, y + 6, 120, 5));
    d.add(BbAlan(QStringLiteral("ADRES"), 0, y + 11, 120, 5));
    d.add(BbAlan(QStringLiteral("SEMTILI"), 0, y + 16, 120, 5));
    d.add(BbYazi(BbS("Tel :"), 0, y + 21, 12, 5));
    d.add(BbAlan(QStringLiteral("TEL1"), 12, y + 21, 45, 5));
    d.add(BbYazi(BbS("Fax :"), 60, y + 21, 12, 5));
    d.add(BbAlan(QStringLiteral("FAKS"), 72, y + 21, 45, 5));
    y += 32;
    // d.add returns the added element, so the subject memo is made bold in place.
    d.add(BbMetin(QStringLiteral("KONU"), 0, y, 190, 6)).font.bold = true;
    d.add(BbMetin(QStringLiteral("GOVDE"), 0, y + 8, 190, 20));
    y += 32;
    d.add(BbYazi(BbS("Belge Adedi   :"), 10, y, 40, 5));
    d.add(BbAlan(QStringLiteral("SAYI"), 50, y, 30, 5, QStringLiteral("#")));
    d.add(BbYazi(BbS("KDV Hariç Tutar"), 10, y + 6, 40, 5));
    d.add(BbAlan(QStringLiteral("NETTUT"), 50, y + 6, 40, 5, MoneyDisplayFormat()));
    y += 16;
    d.add(BbMetin(QStringLiteral("CEVAP"), 0, y, 190, 15));
    y += 20;
    d.add(BbYazi(BbS("Saygılarımızla"), 140, y, 50, 5));
    y += 20;
    d.add(BbYazi(BbS("Mutabıkız"), 10, y, 40, 5, true));
    d.add(BbYazi(BbS("Mutabık Değiliz"), 100, y, 50, 5, true));
    d.add(BbYazi(BbS("Belge Adedi"), 10, y + 8, 40, 5));
    d.add(BbYazi(BbS("KDV Hariç Tutar"), 10, y + 14, 40, 5));
    d.add(BbYazi(BbS("Kaşe / İmza"), 140, y + 24, 50, 5));
    return r;
}

// ---------------------------------------------------------------------------
// The form.

TBABSRapor::TBABSRapor(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("BABSRapor"));
    setWindowTitle(BbS("BA-BS Raporu"));
    resize(1000, 640);
    const QDate bugun = QDate::currentDate();
    // The period defaults to the current month: from its first day to the day before the next
    // month's first day.
    const QDate ilk(bugun.year(), bugun.month(), 1);
    auto* top = new QVBoxLayout(this);
    auto* panel = new QHBoxLayout;
    auto* form = new QFormLayout;
    const auto edit = [this](const QString& name, const QString& text) {
        auto* e = new QLineEdit(text, this);
        e->setObjectName(name);
        return e;
    };
    dBaslangic = report::MakeDateEdit(this, QStringLiteral("dBaslangic"));
    dBaslangic->setText(ilk.toString(QStringLiteral("dd.MM.yyyy")));
    dBitis = report::MakeDateEdit(this, QStringLiteral("dBitis"));
    dBitis->setText(ilk.addMonths(1).addDays(-1).toString(QStringLiteral("dd.MM.yyyy")));
    // BtnHesaplaClick puts the same upper default back when the upper limit reads as NaN.
    ceAltLimit = edit(QStringLiteral("ceAltLimit"), QStringLiteral("8000"));
    ceUstLimit = edit(QStringLiteral("ceUstLimit"), QStringLiteral("999999999"));
    form->addRow(BbS("Başlangıç"), dBaslangic);
    form->addRow(BbS("Bitiş"), dBitis);
    form->addRow(BbS("Alt Limit"), ceAltLimit);
    form->addRow(BbS("Üst Limit"), ceUstLimit);
    panel->addLayout(form);
    auto* form2 = new QFormLayout;
    rgTur = new QComboBox(this);
    rgTur->setObjectName(QStringLiteral("rgTur"));
    // Index 0 is BA and index 1 is BS; BtnHesaplaClick tests for index 1.
    rgTur->addItems({QStringLiteral("BA"), QStringLiteral("BS")});
    rgGrup = new QComboBox(this);
    rgGrup->setObjectName(QStringLiteral("rgGrup"));
    // The index is cast straight to BaBsGrup, so this order must follow that enum's values.
    rgGrup->addItems({BbS("TC. Kimlik No, Vergi No"), BbS("TC. Kimlik No, Vergi No, Firma Adı"), BbS("Firma Adı")});
    form2->addRow(BbS(" Tür "), rgTur);
    form2->addRow(BbS("Gruplama Seçeneği"), rgGrup);
    // When checked, Mutabakat Formu prints only the summary row under the cursor.
    cbTek = new QCheckBox(BbS("Tek"), this);
    cbTek->setObjectName(QStringLiteral("cbTek"));
    dtBaski = report::MakeDateEdit(this, QStringLiteral("dtBaski"));
    dtBaski->setText(bugun.toString(QStringLiteral("dd.MM.yyyy")));
    auto* mektup = new QHBoxLayout;
    mektup->addWidget(cbTek);
    mektup->addWidget(dtBaski);
    form2->addRow(QString(), mektup);
    panel->addLayout(form2);
    BtnHesapla = new QPushButton(BbS("Hesapla"), this);
    BtnHesapla->setObjectName(QStringLiteral("BtnHesapla"));
    BtnMutabakat = new QPushButton(BbS("Mutabakat Formu"), this);
    BtnMutabakat->setObjectName(QStringLiteral("BtnMutabakat"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnHesapla);
    buttons->addWidget(BtnMutabakat);
    panel->addLayout(buttons);
    top->addLayout(panel);
    auto* split = new QSplitter(Qt::Vertical, this);
    auto* ust = new QWidget(split);
    auto* ustLay = new QVBoxLayout(ust);
    ustLay->setContentsMargins(0, 0, 0, 0);
    ustLay->addWidget(new QLabel(BbS("Seçilen tarihler arasındaki Alt-Üst Limiti filtresine dahil olmayan tüm belgeler"), ust));
    GridBelge = new QTableView(ust);
    GridBelge->setObjectName(QStringLiteral("GridBelge"));
    ustLay->addWidget(GridBelge);
    GridOzet = new QTableView(split);
    GridOzet->setObjectName(QStringLiteral("GridOzet"));
    top->addWidget(split, 1);
    m_belgeModel = new QStandardItemModel(this);
    m_ozetModel = new QStandardItemModel(this);
    GridBelge->setModel(m_belgeModel);
    GridOzet->setModel(m_ozetModel);
    // The documents sort above their count and sums; the letter of the firm
    // shown is the one printed.
    SiralanabilirYap(GridBelge, {}, 1);
    // Sorting the summary grid reorders m_ozet the same way, so a row index read from the grid
    // picks the same summary.
    SiralanabilirYap(GridOzet, [this](const QList<int>& eskiSira) { SirayaKoy(m_ozet, eskiSira); });
    gridMenu(GridBelge, BbS("BA-BS Belgeleri"));
    gridMenu(GridOzet, BbS("BA-BS Raporu"));
    connect(BtnHesapla, &QPushButton::clicked, this, Guarded(this, &TBABSRapor::BtnHesaplaClick));
    connect(BtnMutabakat, &QPushButton::clicked, this, Guarded(this, &TBABSRapor::BtnMutabakatClick));
}

// Adds a right-click menu to the grid with a print preview and an Excel export of what the grid
// shows.
void TBABSRapor::gridMenu(QTableView* grid, const QString& title)
{
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* yazdir = new QAction(BbS("Yazdır"), grid);
    auto* excel = new QAction(BbS("Excel"), grid);
    grid->addAction(yazdir);
    grid->addAction(excel);
    connect(yazdir, &QAction::triggered, this,
            Guarded([this, grid, title] { GridOnizle(m_env, grid, title, QStringLiteral("BABSRapor")); }));
    connect(excel, &QAction::triggered, this, Guarded([grid] { GridExport(QStringLiteral("E"), grid, true); }));
}

// Returns false when a criterion is rejected or the reading is cancelled, leaving the previous
// results in place. Only after a full read are the period, type, documents and summaries replaced
// together.
bool TBABSRapor::BtnHesaplaClick()
{
    QDate bas, son;
    QString hata;
    double alt = 0, ust = 0;
    // The || chain stops at the first field KriterHatasi reports, so one error is shown at a time.
    if (KriterHatasi(TarihAraligiOku(dBaslangic->text(), dBitis->text(), &bas, &son, &hata), hata) ||
        KriterHatasi(TutarOku(ceAltLimit->text(), &alt, &hata), hata) ||
        KriterHatasi(TutarOku(ceUstLimit->text(), &ust, &hata), hata))
        return false;
    // Both dates must be valid even if the readers accepted the fields.
    if (!bas.isValid() || !son.isValid()) {
        KriterHatasi(false, BbS("Başlangıç ve bitiş tarihini giriniz."));
        return false;
    }
    // A NaN lower limit means 0; a NaN upper limit means the default 999999999.
    if (std::isnan(alt))
        alt = 0;
    if (std::isnan(ust))
        ust = 999999999;
    const BaBsTur tur = rgTur->currentIndex() == 1 ? BaBsTur::BS : BaBsTur::BA;
    // The period's documents are read off the window's thread under the
    // progress window; "İptal" leaves the grids and the log as they were.
    QStringList log;
    QVector<BaBsBelge> belgeler;
    if (!RaporVerisiTopla(this, m_env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            belgeler = BaBsBelgeleri(own, tur, bas, son, &log, &iz);
        }))
        return false;
    m_bas = bas;
    m_son = son;
    m_tur = tur;
    m_belgeler = std::move(belgeler);
    m_ozet = BaBsOzeti(m_belgeler, static_cast<BaBsGrup>(rgGrup->currentIndex()), alt, ust);
    const QList<double> oranlar = BaBsOranlari(m_belgeler);
    const auto oranAdi = [](double o) { return QStringLiteral("KDV %") + QLocale(QLocale::Turkish).toString(o); };
    const auto para = [](double v) { return ParaHucresi(v); };
    SiralamayiBirak(GridBelge);
    SiralamayiBirak(GridOzet);
    m_belgeModel->clear();
    // Eight text columns, then the amounts: base, VAT, one base per rate, "Matrah Diğer" when
    // needed, one VAT per rate, and "KDV Diğer". With rates 10 and 20 and one rateless document
    // that is 8+2+2+1+2+1 = 16 columns.
    QStringList bas1{BbS("Tip"), BbS("Cari Kod"), BbS("Firma Adı"), BbS("TC. Kimlik No"), BbS("Vergi No"), BbS("Belge No"),
                     BbS("Fatura No"), BbS("Tarih"), BbS("KDV Hariç Tutar"), BbS("KDV Tutarı")};
    for (double o : oranlar)
        bas1 << BbS("Matrah ") + oranAdi(o);
    const bool diger = BaBsDigerOranVar(m_belgeler);
    if (diger)
        bas1 << BbS("Matrah Diğer");
    // Each document's VAT by rate, and what of its VAT no rate explains.
    for (double o : oranlar)
        bas1 << oranAdi(o);
    bas1 << BbS("KDV Diğer");
    m_belgeModel->setHorizontalHeaderLabels(bas1);
    // The count, and the sums of every amount column (from "KDV Hariç Tutar" on).
    constexpr int ilkTutar = 8;
    // One total per amount column, in the same order as each document's tutarlar, so index i of
    // both names the same column.
    QVector<double> toplamlar(bas1.size() - ilkTutar, 0.0);
    for (const BaBsBelge& b : std::as_const(m_belgeler)) {
        QVector<double> tutarlar{b.NETTUT, b.KDVTUT};
        for (double o : oranlar)
            tutarlar << b.matrah.value(o);
        if (diger)
            tutarlar << b.digerMatrah;
        double oranli = 0;
        for (double o : oranlar) {
            tutarlar << b.matrah.value(o) * o / 100.0;
            oranli += b.matrah.value(o) * o / 100.0;
        }
        // "KDV Diğer" is always shown in this grid: the document's VAT minus what its rated bases
        // explain.
        tutarlar << b.KDVTUT - oranli;
        // The document number is shown without decimals, since it is read as a double.
        QList<QStandardItem*> row{new QStandardItem(BaBsTipMetni(b.TIP)), new QStandardItem(b.CARIKOD),
                                  new QStandardItem(b.FIRMA_ADI), new QStandardItem(b.KIMLIKNO),
                                  new QStandardItem(b.VN), new QStandardItem(QString::number(b.HRK_NO, 'f', 0)),
                                  new QStandardItem(b.FATNO),
                                  new QStandardItem(b.TARIH.date().toString(QStringLiteral("dd.MM.yyyy")))};
        for (int i = 0; i < tutarlar.size(); ++i) {
            row << para(tutarlar.at(i));
            toplamlar[i] += tutarlar.at(i);
        }
        m_belgeModel->appendRow(row);
    }
    // The totals row holds the document count in the first column and blanks up to the first
    // amount column.
    QList<QStandardItem*> toplam{new QStandardItem(BbS("Kayıt Sayısı = ") + QLocale(QLocale::Turkish).toString(qlonglong(m_belgeler.size())))};
    for (int i = 1; i < ilkTutar; ++i)
        toplam << new QStandardItem;
    for (double t : std::as_const(toplamlar))
        toplam << para(t);
    // An empty result gets no totals row.
    if (!m_belgeler.isEmpty())
        m_belgeModel->appendRow(toplam);
    m_ozetModel->clear();
    // Unlike the document grid, the summary shows only the VAT per rate, with "KDV Diğer" only
    // when some document had no rate.
    QStringList bas2{BbS("Firma Adı"), BbS("TC. Kimlik No"), BbS("Vergi No"), BbS("Adres"), BbS("Semt"), BbS("İl"), BbS("Tel"),
                     BbS("Faks"), BbS("Belge Adedi"), BbS("KDV Hariç Tutar"), BbS("KDV Tutarı")};
    for (double o : oranlar)
        bas2 << oranAdi(o);
    if (diger)
        bas2 << BbS("KDV Diğer");
    m_ozetModel->setHorizontalHeaderLabels(bas2);
    for (const BaBsOzet& o : std::as_const(m_ozet)) {
        QList<QStandardItem*> row{new QStandardItem(o.FIRMA_ADI), new QStandardItem(o.KIMLIKNO),
                                  new QStandardItem(o.VN),        new QStandardItem(o.ADRES),
                                  new QStandardItem(o.SEMT),      new QStandardItem(o.ILI),
                                  new QStandardItem(o.TEL1),      new QStandardItem(o.FAKS),
                                  new QStandardItem(QString::number(o.SAYI)), para(o.NETTUT), para(o.KDVTUTAR)};
        for (double r : oranlar)
            row << para(o.kdv.value(r));
        if (diger)
            row << para(o.digerKdv);
        m_ozetModel->appendRow(row);
    }
    KolonlariSigdir(GridBelge);
    KolonlariSigdir(GridOzet);
    // What ran, for whoever has to check a filed form against it.
    const QString dosya = BaBsLogDosyasi();
    // A log that cannot be written is reported, but the results stay on screen and true is still
    // returned.
    if (QString neden; !BaBsLogYaz(dosya, log, &neden))
        ShowError(BbS("Log dosyası yazılamadı: %1\n%2").arg(QDir::toNativeSeparators(dosya), neden));
    return true;
}

// BABSRapor.txt in the application's writable data folder; each run replaces it.
QString BaBsLogDosyasi()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("BABSRapor.txt"));
}

// Writes one query per line in Windows-1254 when Qt has that codec, otherwise as Latin-1, after
// creating the folder. QSaveFile writes to a temporary file and only commit() replaces the old
// log, so a failed write leaves the previous log whole.
bool BaBsLogYaz(const QString& path, const QStringList& log, QString* hata)
{
    QString metin;
    for (const QString& l : log)
        metin += l + QLatin1Char('\n');
    QStringEncoder kod("windows-1254");
    // toLatin1 turns letters outside Latin-1 into '?'.
    const QByteArray bayt = kod.isValid() ? QByteArray(kod(metin)) : metin.toLatin1();
    const QFileInfo bilgi(path);
    if (!QDir().mkpath(bilgi.absolutePath())) {
        *hata = BbS("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(bilgi.absolutePath()));
        return false;
    }
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bayt) != bayt.size() || !f.commit()) {
        *hata = f.errorString();
        return false;
    }
    return true;
}

// Prints from m_ozet with the period and type of the last Hesapla, not what the fields show now;
// before any Hesapla the list is empty.
void TBABSRapor::BtnMutabakatClick()
{
    QVector<BaBsOzet> secili = m_ozet;
    if (cbTek->isChecked()) {
        const int r = GridOzet->currentIndex().row();
        // With no current row, an empty list goes to the report.
        secili = r >= 0 && r < m_ozet.size() ? QVector<BaBsOzet>{m_ozet.at(r)} : QVector<BaBsOzet>{};
    }
    BaBsMektup m;
    m.tur = m_tur;
    m.bas = m_bas;
    m.son = m_son;
    QDate baski;
    QString hata;
    if (KriterHatasi(TarihOku(dtBaski->text(), &baski, &hata), hata))
        return;
    // An empty print date falls back to today.
    m.baski = baski.isValid() ? baski : QDate::currentDate();
    if (m_env.datm) {
        // The fax number is taken from the company query's FAX field when it has one; otherwise
        // the reply sentence names no number.
        const int i = m_env.datm->QFirma.indexOf(QStringLiteral("FAX"));
        if (i >= 0)
            m.faks = m_env.datm->QFirma.value(i).toString().trimmed();
    }
    report::Report r = MutabakatFormu(secili, m, m_env);
    report::RaporCikti(m_env.ctx->Database1, r, QStringLiteral("BABSMutabakat"), report::OutputPreview);
}

// Shows the window modally; the call returns when it is closed.
void BABSRaporGoster(ReportMenuEnv& env)
{
    TBABSRapor f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
