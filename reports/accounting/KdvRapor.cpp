/*
 * Builds the yearly VAT report. One SQL statement unions one SELECT per document source, and each
 * SELECT is tagged with a kind letter and reduced to month, rate, base, VAT and withheld VAT. The
 * server then sums these per kind, month and rate, and KdvKatla folds the four kinds into one line
 * per month and rate. Purchase returns lower the purchase total, while sales returns and withheld
 * VAT lower the sales total. KdvRaporuBelgesi lays the lines out as a landscape list grouped by
 * month, and the dialog's button gathers the data under a progress window before previewing it.
 */
#include "reports/accounting/KdvRapor.h"

#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "progress/UzunIs.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportPreview.h"
#include "reports/criteria/RaporOrtak.h"

#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tornaly::reports {

namespace {

// Decodes the UTF-8 literals that carry Turkish letters, such as the month names and column
// captions.
QString KdvS(const char* s) { return QString::fromUtf8(s); }

// Every source gives: kind, month, rate, base, VAT, withheld VAT.
QString KdvParca(const QString& tip, const QString& ay, const QString& kdv, const QString& matrah, const QString& kdvTut,
              const QString& tevkifat, const QString& from)
{
    // Each branch casts its four numbers to DOUBLE PRECISION, so the UNION ALL branches agree on
    // column types whatever the source columns are. %7 is the whole FROM ... WHERE tail, including
    // the date filter, so the caller's tail alone decides which rows count. The multi-argument
    // arg() fills %1..%7 in one pass.
    return QStringLiteral("SELECT '%1' AS RAPOR_TIP, %2 AS AY, CAST(%3 AS DOUBLE PRECISION) AS KDV, "
                          "CAST(%4 AS DOUBLE PRECISION) AS MATRAH, CAST(%5 AS DOUBLE PRECISION) AS KDVTUT, "
                          "CAST(%6 AS DOUBLE PRECISION) AS KDVTEV_TUT %7")
        .arg(tip, ay, kdv, matrah, kdvTut, tevkifat, from);
}

// A line's VAT is its base times the rate, and its withheld share follows the
// document's proportion of withheld to total VAT (none when that VAT is 0).
QString KdvSatirKdv(const QString& l) { return QStringLiteral("COALESCE(%1.GER_TUT,0)/100.0*%1.KDV").arg(l); }
// A line's VAT is GER_TUT/100.0*KDV, and the 100.0 keeps the division in floating point: GER_TUT
// 200 at rate 18 gives 36. With a document VAT of 72 and withheld VAT of 20, that line's withheld
// share is 36*20/72 = 10.
QString KdvPay(const QString& l, const QString& tev, const QString& kdv)
{
    // The CASE tests the document VAT before dividing, so a zero or null total gives 0 instead of
    // reaching the division.
    return QStringLiteral("CASE WHEN COALESCE(%3,0)=0 THEN 0 ELSE %1*COALESCE(%2,0)/%3 END").arg(KdvSatirKdv(l), tev, kdv);
}

} // namespace

// Maps 1..12 to the upper-case month name used as the report's group caption; 0, 13 or any other
// number gives an empty string.
QString AyAdiBuyuk(int ay)
{
    static const char* adlar[] = {"OCAK", "ŞUBAT", "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                                  "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};
    return ay >= 1 && ay <= 12 ? KdvS(adlar[ay - 1]) : QString();
}

QVector<KdvToplami> KdvToplamlari(const Db& db, int yil)
{
    // Every branch shares the :B and :S parameters bound once below, so each source is cut to the
    // same year.
    const Dialect& d = db.dialect();
    // The month is taken through the dialect's own expression rather than a fixed SQL function, so
    // the grouping text follows the connected database.
    const auto ay = [&](const QString& f) { return d.monthExpr(f); };
    // Half-open range: :B is included and :S excluded, so a document stamped exactly at the start
    // of the next year falls outside this one.
    const auto donem = [](const QString& f) { return QStringLiteral(" AND %1>=:B AND %1<:S").arg(f); };
    QStringList p;
    // Purchases.
    p << KdvParca(QStringLiteral("A"), ay(QStringLiteral("A.FATARIH")), QStringLiteral("L.KDV"),
               QStringLiteral("COALESCE(L.GER_TUT,0)"), KdvSatirKdv(QStringLiteral("L")),
               KdvPay(QStringLiteral("L"), QStringLiteral("A.KDVTEV_TUT"), QStringLiteral("A.KDVTUT")),
               QStringLiteral("FROM ALIS A JOIN ALISAYR L ON L.ALIS_NO=A.ALIS_NO WHERE A.TIP IN ('F','R') AND L.KDV>0") +
                   donem(QStringLiteral("A.FATARIH")));
    // Expense invoices are read from their header alone: the MASRAF column fills the rate column,
    // the base is the net total less VAT, and no withholding is taken.
    p << KdvParca(QStringLiteral("A"), ay(QStringLiteral("FATARIH")), QStringLiteral("MASRAF"),
               QStringLiteral("COALESCE(NETTUT,0)-COALESCE(KDVTUT,0)"), QStringLiteral("COALESCE(KDVTUT,0)"),
               QStringLiteral("0"),
               QStringLiteral("FROM AALIS WHERE TIP IN ('F','R') AND MASRAF>0") + donem(QStringLiteral("FATARIH")));
    // IKI_AALIS is read only when the table exists, so a database without it still runs the whole
    // query. Only its TIP S and T rows count here.
    if (d.tableExists(db, QStringLiteral("IKI_AALIS")))
        p << KdvParca(QStringLiteral("A"), ay(QStringLiteral("BELGE_TRH")), QStringLiteral("KDV"),
                   QStringLiteral("COALESCE(ALIS_FYT_TL,0)-COALESCE(KDVTUT,0)"), QStringLiteral("COALESCE(KDVTUT,0)"),
                   QStringLiteral("0"),
                   QStringLiteral("FROM IKI_AALIS WHERE TIP IN ('S','T') AND KDV>0") + donem(QStringLiteral("BELGE_TRH")));
    // Voucher lines count as purchases from their debit side, and only while the debit left after
    // removing the VAT is positive. Their date comes from the joined FISG header.
    p << KdvParca(QStringLiteral("A"), ay(QStringLiteral("G.TARIH")), QStringLiteral("F.KDV"),
               QStringLiteral("COALESCE(F.BORC,0)-COALESCE(F.KDV_TUT,0)"), QStringLiteral("COALESCE(F.KDV_TUT,0)"),
               QStringLiteral("0"),
               QStringLiteral("FROM FISGA F JOIN FISG G ON G.HRK_NO=F.HRK_NO "
                              "WHERE COALESCE(F.BORC,0)-COALESCE(F.KDV_TUT,0)>0 AND F.KDV>0") +
                   donem(QStringLiteral("G.TARIH")));
    // Purchase returns: the returns written as sales documents.
    p << KdvParca(QStringLiteral("I"), ay(QStringLiteral("A.FATARIH")), QStringLiteral("L.KDV"),
               QStringLiteral("COALESCE(L.GER_TUT,0)"), KdvSatirKdv(QStringLiteral("L")), QStringLiteral("0"),
               QStringLiteral("FROM SATIS A JOIN SATISAYR L ON L.SATIS_NO=A.SATIS_NO WHERE A.TIP IN ('A','E') AND L.KDV>0") +
                   donem(QStringLiteral("A.FATARIH")));
    // Purchase returns written as expense sales documents (TIP A or E) mirror the expense
    // purchases above, with no withholding.
    p << KdvParca(QStringLiteral("I"), ay(QStringLiteral("FATARIH")), QStringLiteral("MASRAF"),
               QStringLiteral("COALESCE(NETTUT,0)-COALESCE(KDVTUT,0)"), QStringLiteral("COALESCE(KDVTUT,0)"),
               QStringLiteral("0"),
               QStringLiteral("FROM ASATIS WHERE TIP IN ('A','E') AND MASRAF>0") + donem(QStringLiteral("FATARIH")));
    // Sales.
    p << KdvParca(QStringLiteral("S"), ay(QStringLiteral("A.FATARIH")), QStringLiteral("L.KDV"),
               QStringLiteral("COALESCE(L.GER_TUT,0)"), KdvSatirKdv(QStringLiteral("L")),
               KdvPay(QStringLiteral("L"), QStringLiteral("A.KDVTEV_TUT"), QStringLiteral("A.KDVTUT")),
               QStringLiteral("FROM SATIS A JOIN SATISAYR L ON L.SATIS_NO=A.SATIS_NO "
                              "WHERE A.TIP IN ('F','R','M','N') AND L.KDV>0") +
                   donem(QStringLiteral("A.FATARIH")));
    p << KdvParca(QStringLiteral("S"), ay(QStringLiteral("FATARIH")), QStringLiteral("MASRAF"),
               QStringLiteral("COALESCE(NETTUT,0)-COALESCE(KDVTUT,0)"), QStringLiteral("COALESCE(KDVTUT,0)"),
               QStringLiteral("0"),
               QStringLiteral("FROM ASATIS WHERE TIP IN ('F','R') AND MASRAF>0") + donem(QStringLiteral("FATARIH")));
    // Service invoices leave out lines whose GARANTI_TIP is G and lines without a positive
    // GER_TUT. Their withheld share is measured against the header's KDV_TUTARI instead of KDVTUT.
    p << KdvParca(QStringLiteral("S"), ay(QStringLiteral("A.TARIH")), QStringLiteral("L.KDV"),
               QStringLiteral("COALESCE(L.GER_TUT,0)"), KdvSatirKdv(QStringLiteral("L")),
               KdvPay(QStringLiteral("L"), QStringLiteral("A.KDVTEV_TUT"), QStringLiteral("A.KDV_TUTARI")),
               QStringLiteral("FROM SERFAT A JOIN SERFATDT L ON L.SATIS_NO=A.SATIS_NO "
                              "WHERE COALESCE(L.GARANTI_TIP,'')<>'G' AND L.KDV>0 AND L.GER_TUT>0") +
                   donem(QStringLiteral("A.TARIH")));
    if (d.tableExists(db, QStringLiteral("IKI_SATIS"))) {
        // When IKI_AALIS exists, a vehicle sale is left out if its ARAC_ID also appears there
        // under any TIP other than S or T. Without that table, every TIP F row counts.
        const QString haric = d.tableExists(db, QStringLiteral("IKI_AALIS"))
                                  ? QStringLiteral(" AND ARAC_ID NOT IN (SELECT ARAC_ID FROM IKI_AALIS "
                                                   "WHERE ARAC_ID IS NOT NULL AND TIP NOT IN ('S','T'))")
                                  : QString();
        p << KdvParca(QStringLiteral("S"), ay(QStringLiteral("BELGE_TRH")), QStringLiteral("KDV"),
                   QStringLiteral("COALESCE(SAT_FYT_TL,0)-COALESCE(KDVTUT,0)"), QStringLiteral("COALESCE(KDVTUT,0)"),
                   QStringLiteral("0"),
                   QStringLiteral("FROM IKI_SATIS WHERE TIP='F' AND KDV>0") + haric + donem(QStringLiteral("BELGE_TRH")));
    }
    // Voucher lines count as sales from their credit side, the mirror of the debit-side purchase
    // branch.
    p << KdvParca(QStringLiteral("S"), ay(QStringLiteral("G.TARIH")), QStringLiteral("F.KDV"),
               QStringLiteral("COALESCE(F.ALACAK,0)-COALESCE(F.KDV_TUT,0)"), QStringLiteral("COALESCE(F.KDV_TUT,0)"),
               QStringLiteral("0"),
               QStringLiteral("FROM FISGA F JOIN FISG G ON G.HRK_NO=F.HRK_NO "
                              "WHERE COALESCE(F.ALACAK,0)-COALESCE(F.KDV_TUT,0)>0 AND F.KDV>0") +
                   donem(QStringLiteral("G.TARIH")));
    // Bonus invoices keep no VAT total of their own: it is the sum of their lines' VAT.
    p << KdvParca(QStringLiteral("S"), ay(QStringLiteral("A.FATARIH")), QStringLiteral("L.KDV"),
               QStringLiteral("COALESCE(L.GER_TUT,0)"), KdvSatirKdv(QStringLiteral("L")),
               KdvPay(QStringLiteral("L"), QStringLiteral("A.KDVTEV_TUT"), QStringLiteral("V.KDVTUT")),
               QStringLiteral("FROM PRIMFAT A JOIN PRIMFATD L ON L.SATIS_NO=A.SATIS_NO "
                              "JOIN (SELECT SATIS_NO, SUM(COALESCE(GER_TUT,0)/100.0*COALESCE(KDV,0)) AS KDVTUT "
                              "FROM PRIMFATD GROUP BY SATIS_NO) V ON V.SATIS_NO=A.SATIS_NO "
                              "WHERE COALESCE(A.NETTUT,0)-V.KDVTUT>=0") +
                   donem(QStringLiteral("A.FATARIH")));
    // Sales returns: the returns written as purchase documents.
    p << KdvParca(QStringLiteral("E"), ay(QStringLiteral("A.FATARIH")), QStringLiteral("L.KDV"),
               QStringLiteral("COALESCE(L.GER_TUT,0)"), KdvSatirKdv(QStringLiteral("L")), QStringLiteral("0"),
               QStringLiteral("FROM ALIS A JOIN ALISAYR L ON L.ALIS_NO=A.ALIS_NO WHERE A.TIP IN ('A','E') AND L.KDV>0") +
                   donem(QStringLiteral("A.FATARIH")));
    // Sales returns written as expense purchase documents, with no withholding, mirroring the
    // sales-return branch on ALIS.
    p << KdvParca(QStringLiteral("E"), ay(QStringLiteral("FATARIH")), QStringLiteral("MASRAF"),
               QStringLiteral("COALESCE(NETTUT,0)-COALESCE(KDVTUT,0)"), QStringLiteral("COALESCE(KDVTUT,0)"),
               QStringLiteral("0"),
               QStringLiteral("FROM AALIS WHERE TIP IN ('A','E') AND MASRAF>0") + donem(QStringLiteral("FATARIH")));

    // The outer query leaves one row per kind, month and rate combination, ordered the same way,
    // with base, VAT and withheld VAT summed over every branch of that kind.
    Query q(db, QStringLiteral("SELECT RAPOR_TIP, AY, KDV, SUM(MATRAH), SUM(KDVTUT), SUM(KDVTEV_TUT) FROM (") +
                    p.join(QStringLiteral(" UNION ALL ")) +
                    QStringLiteral(") X GROUP BY RAPOR_TIP, AY, KDV ORDER BY RAPOR_TIP, AY, KDV"));
    // For year Y the range runs from January 1 of Y up to, but not including, January 1 of Y+1.
    q.bind(QStringLiteral("B"), QDateTime(QDate(yil, 1, 1), QTime(0, 0)));
    q.bind(QStringLiteral("S"), QDateTime(QDate(yil + 1, 1, 1), QTime(0, 0)));
    q.exec();
    QVector<KdvToplami> out;
    // Fields are read by position in the outer SELECT's order, and the brace list must follow
    // KdvToplami's member order.
    while (q.next())
        out.append({q.text(0), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                    q.value(5).toDouble()});
    return out;
}

QVector<KdvSatiri> KdvKatla(const QVector<KdvToplami>& toplamlar)
{
    // Keyed by (month, rate). QPair compares the month first and then the rate, and that
    // comparison gives the output order.
    QMap<QPair<int, double>, KdvSatiri> rows;
    // Fetches the line for the key, creating a zeroed one on first use, and stamps the key into
    // it. A total whose kind letter matches none of the branches below still leaves a zero line
    // behind.
    const auto row = [&](const KdvToplami& t) -> KdvSatiri& {
        KdvSatiri& r = rows[{t.AY, t.KDV}];
        r.AY = t.AY;
        r.KDV = t.KDV;
        return r;
    };
    for (const KdvToplami& t : toplamlar) {
        KdvSatiri& r = row(t);
        if (t.RAPOR_TIP == QLatin1String("A")) {
            r.ALISMATRAH += t.MATRAH;
            r.ALISKDVTUT += t.KDVTUT;
            r.TOPALISKDVTUT += t.KDVTUT;
        } else if (t.RAPOR_TIP == QLatin1String("I")) {
            r.ALISIADEMAT += t.MATRAH;
            r.ALISIADEKDVTUT += t.KDVTUT;
            r.TOPALISKDVTUT -= t.KDVTUT;
        } else if (t.RAPOR_TIP == QLatin1String("S")) {
            r.SATISMATRAH += t.MATRAH;
            r.SATISKDVTUT += t.KDVTUT;
            r.SATISKDVTEV += t.KDVTEV_TUT;
            // Withheld VAT is kept in its own column and taken out of the sales total. S with VAT
            // 180 and 36 withheld adds 144, an E of 18 brings it to 126, and with the 162 above
            // fark() is 36.
            r.TOPSATISKDVTUT += t.KDVTUT - t.KDVTEV_TUT;
        } else if (t.RAPOR_TIP == QLatin1String("E")) {
            r.SATISIADEMAT += t.MATRAH;
            r.SATISIADEKDVTUT += t.KDVTUT;
            r.TOPSATISKDVTUT -= t.KDVTUT;
        }
    }
    // The map keeps month, then rate order.
    return QVector<KdvSatiri>(rows.cbegin(), rows.cend());
}

// The field list, the value rows and the twelve money captions must stay in the same order,
// because they are paired only by position.
report::Report KdvRaporuBelgesi(const QVector<KdvSatiri>& satirlar, int yil, const ReportMenuEnv& env)
{
    const QStringList alanlar{QStringLiteral("AY"),           QStringLiteral("KDV"),
                              QStringLiteral("ALISMATRAH"),   QStringLiteral("ALISKDVTUT"),
                              QStringLiteral("ALISIADEMAT"),  QStringLiteral("ALISIADEKDVTUT"),
                              QStringLiteral("TOPALISKDVTUT"), QStringLiteral("SATISMATRAH"),
                              QStringLiteral("SATISKDVTUT"),  QStringLiteral("SATISKDVTEV"),
                              QStringLiteral("SATISIADEMAT"), QStringLiteral("SATISIADEKDVTUT"),
                              QStringLiteral("TOPSATISKDVTUT"), QStringLiteral("FARK")};
    QVector<QVector<QVariant>> rows;
    // Each row's values follow alanlar position for position, and fark() fills the last field.
    for (const KdvSatiri& r : satirlar)
        rows.append({r.AY, r.KDV, r.ALISMATRAH, r.ALISKDVTUT, r.ALISIADEMAT, r.ALISIADEKDVTUT, r.TOPALISKDVTUT,
                     r.SATISMATRAH, r.SATISKDVTUT, r.SATISKDVTEV, r.SATISIADEMAT, r.SATISIADEKDVTUT, r.TOPSATISKDVTUT,
                     r.fark()});
    report::ListReportBuilder b(QStringLiteral("KDV RAPORU"));
    FirmaBasligi(env, b);
    // The subtitle is stamped with the current date and time when the report is built, not when
    // the data was gathered.
    b.name(QStringLiteral("QuickRep1"))
        .landscape()
        .fontSize(7)
        .subtitle(KdvS("Yıl          : ") + QString::number(yil) + KdvS("   Dönem : Tüm Aylar   Tarih : ") +
                  QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + KdvS("   Saat   : ") +
                  QTime::currentTime().toString(QStringLiteral("HH:mm")))
        .source(report::RecordsSource(alanlar, rows))
        .number(QStringLiteral("KDV"), QStringLiteral("KDV %"), 22);
    const char* basliklar[] = {"ALIŞ MATRAHI",          "ALIŞ KDV TUTARI",      "ALIŞ İADE MATRAHI",
                               "ALIŞ İADE KDV TUTARI",  "TOPLAM ALIŞ KDV TUTARI", "SATIŞ MATRAHI",
                               "SATIŞ KDV TUTARI",      "SATIŞ KDV TEVKİFATI",  "SATIŞ İADE MATRAHI",
                               "SATIŞ İADE KDV TUTARI", "TOPLAM SATIŞ KDV TUTARI", "AYLIK KDV FARKI"};
    // The money fields start at index 2 of alanlar, after AY and KDV, so captions 0..11 pair with
    // fields 2..13.
    for (int i = 0; i < 12; ++i)
        b.money(alanlar.at(i + 2), KdvS(basliklar[i]), 20);
    // Lines group by AY, with the month name from AyAdiBuyuk as the group caption; the summary
    // band carries the overall totals label.
    b.groupBy(
         QStringLiteral("AY"), [](const report::RenderContext& c) { return AyAdiBuyuk(c.value(QStringLiteral("AY")).toInt()); },
         {})
        .summary(QStringLiteral("TOPLAMLAR :"));
    report::Report r = b.build();
    // The long column titles take two lines instead of being cut.
    report::Band& ch = r.columnHeader;
    // The header band grows to fit two text lines, and each label wraps inside 9 units of height.
    // Every rule below the band's top is moved to 10.5 so it sits under the taller titles, while
    // the top rule stays where it is.
    ch.height = 11;
    for (report::Element& e : ch.elements) {
        if (e.kind == report::ElementKind::Label) {
            e.wordWrap = true;
            e.rect.setHeight(9);
        } else if (e.kind == report::ElementKind::Line && e.rect.top() > 1) {
            e.rect.moveTop(10.5);
        }
    }
    return r;
}

// The dialog holds only the year label and the button; the click runs through Guarded.
TFormKDVRapList::TFormKDVRapList(const ReportMenuEnv& env, QWidget* parent) : QDialog(parent), m_env(env)
{
    setObjectName(QStringLiteral("FormKDVRapList"));
    setWindowTitle(QStringLiteral("KDV RAPORU"));
    auto* lay = new QVBoxLayout(this);
    LblYil = new QLabel(this);
    LblYil->setObjectName(QStringLiteral("LblYil"));
    btnKDVRap = new QPushButton(KdvS("KDV RAPORU OLUŞTUR"), this);
    btnKDVRap->setObjectName(QStringLiteral("btnKDVRap"));
    lay->addWidget(LblYil);
    lay->addWidget(btnKDVRap);
    connect(btnKDVRap, &QPushButton::clicked, this, Guarded(this, &TFormKDVRapList::btnKDVRapClick));
}

void TFormKDVRapList::btnKDVRapClick()
{
    // Prefers the numeric working year and falls back to parsing the text one when the number is
    // not positive.
    const int yil = m_env.ctx->CalismaYiliNo > 0 ? m_env.ctx->CalismaYiliNo : m_env.ctx->CalismaYili.toInt();
    // The year's documents are summed off the window's thread under the
    // progress window; "İptal" shows nothing.
    QVector<KdvSatiri> satirlar;
    // The work gets its own Db handle rather than m_env.ctx->Database1. satirlar is filled there
    // and is read only after RaporVerisiTopla returns true.
    if (!RaporVerisiTopla(this, m_env.ctx->Database1, [&](const Db& own, IsIzleyici& iz) {
            satirlar = KdvRaporu(own, yil);
            // Reports the single step as done, step 1 of 1.
            RaporAdimi(&iz, 1, 1, KdvS("Belgeler toplandı."));
        }))
        return;
    // The label and the stored lines change only after a completed run, so a cancelled run leaves
    // the earlier state in place.
    LblYil->setText(QString::number(yil));
    m_satirlar = std::move(satirlar);
    report::Report r = KdvRaporuBelgesi(m_satirlar, yil, m_env);
    // yapan lives until the end of the method, across the RaporCikti call.
    const report::OnizlemeyiYapan yapan(this);
    report::RaporCikti(m_env.ctx->Database1, r, QStringLiteral("KDVRap"), report::OutputPreview);
}

void KdvRaporuGoster(ReportMenuEnv& env)
{
    // The form is parented to the menu window but never shown. The report is produced at once by
    // calling the button handler inside Guarded.
    TFormKDVRapList f(env, env.menu);
    Guarded([&] { f.btnKDVRapClick(); })();
}

} // namespace tornaly::reports
