#pragma once
#include "report/ReportModel.h"

namespace tornaly::report {

// Builds the usual list report from its columns: heading, column titles,
// one line per row, optional groups with their totals, page totals
// ("Sayfa Toplamı"), running totals ("Genel Toplam") and a closing total.
class ListReportBuilder {
public:
    explicit ListReportBuilder(const QString& title);

    ListReportBuilder& source(SourcePtr src);
    ListReportBuilder& landscape(bool on = true);
    // The paper (A4 unless given) and the four margins in millimetres
    // (left 12, top, right and bottom 10 unless given).
    ListReportBuilder& paper(QPageSize::PageSizeId id);
    ListReportBuilder& margins(const QMarginsF& mm);
    ListReportBuilder& company(const QString& name);
    // Lines under the company's name (address, telephone); empty ones are skipped.
    ListReportBuilder& companyLines(const QStringList& lines);
    ListReportBuilder& subtitle(const QString& text);
    // The caption of the print date in the page header ("Döküm Tarihi : " unless given).
    ListReportBuilder& printDateCaption(const QString& caption);
    // The page header and footer this far from the paper's edge, inside the
    // top and bottom margins: the header is one line with the page number
    // and the print date and time, the title goes over the column titles and
    // the list starts at the top margin. 0 (unless given): the heading with
    // the print date and page number starts at the top margin.
    ListReportBuilder& headerFooterDistance(double mm);
    ListReportBuilder& name(const QString& componentName);
    ListReportBuilder& fontSize(double pt);

    ListReportBuilder& text(const QString& field, const QString& caption, double widthMm);
    ListReportBuilder& date(const QString& field, const QString& caption, double widthMm = 18);
    ListReportBuilder& number(const QString& field, const QString& caption, double widthMm,
                              const QString& format = QStringLiteral("#"));
    // A money column; its sums go to the group, page and closing totals. It
    // shows the session's money format unless given a format of its own.
    ListReportBuilder& money(const QString& field, const QString& caption, double widthMm = 24,
                             bool totals = true, const QString& format = {});
    ListReportBuilder& computed(const QString& name, const QString& caption, double widthMm,
                                std::function<QVariant(const RenderContext&)> fn, const QString& format = {},
                                Qt::Alignment align = Qt::AlignLeft);
    // A running balance: opening value (per group when `resetGroup` names one,
    // by its field or its name "Grup1", "Grup2" ...) plus the running sum of `delta`.
    ListReportBuilder& runningBalance(const QString& name, const QString& caption, double widthMm,
                                      std::function<double(const RenderContext&)> delta,
                                      std::function<double(const RenderContext&)> opening = {},
                                      const QString& resetGroup = {},
                                      std::function<QString(const QVariant&)> display = {});
    // Options of the column added last.
    ListReportBuilder& hidden(bool on = true);
    ListReportBuilder& display(std::function<QString(const QVariant&)> fn);
    // The caption the closing total prints over this column's sum ("Kar Toplamı").
    ListReportBuilder& closingCaption(const QString& caption);

    // Groups, outermost first. The header shows `headerText` of the group's
    // first row; the footer shows `footerText` of its last row and the sums.
    ListReportBuilder& groupBy(const QString& field, std::function<QString(const RenderContext&)> headerText,
                               std::function<QString(const RenderContext&)> footerText, bool newPage = false,
                               bool repeatHeader = false);
    ListReportBuilder& pageTotals(bool on = true);
    // With the page totals, a third footer row "Devreden Toplam": what the
    // earlier pages carried to this one (running sum minus this page's).
    ListReportBuilder& carriedTotals(bool on = true);
    ListReportBuilder& summary(const QString& caption = QStringLiteral("Toplam"));
    // The closing total also prints how many lines the report printed (its
    // caption names them: "Satış Sayısı").
    ListReportBuilder& summaryCount(const QString& caption);
    static QString lineCount();
    ListReportBuilder& rowCondition(std::function<bool(const RenderContext&)> fn);

    Report build() const;

    // Aggregate names of a money column's totals.
    static QString groupTotal(const QString& field, int group);
    static QString pageTotal(const QString& field);
    static QString grandTotal(const QString& field);

private:
    struct Column {
        QString name;
        QString field;
        QString caption;
        double width = 20;
        QString format;
        Qt::Alignment align = Qt::AlignLeft;
        bool totals = false;
        bool hidden = false;
        QString closingCaption;
        std::function<QVariant(const RenderContext&)> fn;
        std::function<QString(const QVariant&)> display;
        // Running balances.
        std::function<double(const RenderContext&)> delta;
        std::function<double(const RenderContext&)> opening;
        QString resetGroup;
    };
    static Column makeColumn(const QString& name, const QString& field, const QString& caption, double width,
                             const QString& format, Qt::Alignment align);
    struct GroupDef {
        QString field;
        std::function<QString(const RenderContext&)> header;
        std::function<QString(const RenderContext&)> footer;
        bool newPage = false;
        bool repeat = false;
    };
    // build()'s steps, over the columns as placed on the paper.
    struct Layout;
    Layout place(double width) const;
    void addPageHeader(Report& r, double span) const;
    // The title, company and subtitle into a band from `y0` on; their height.
    double addHeading(Band& b, double span, double y0) const;
    void addColumnHeader(Report& r, const Layout& l, double span) const;
    void addDetail(Report& r, const Layout& l) const;
    void addGroups(Report& r, const Layout& l) const;
    void addPageFooter(Report& r, const Layout& l) const;
    void addSummary(Report& r, const Layout& l) const;

    QString m_title;
    QString m_company;
    QString m_subtitle;
    QString m_printDateCaption = QStringLiteral("Döküm Tarihi : ");
    QStringList m_companyLines;
    QString m_name = QStringLiteral("QuickRep1");
    bool m_landscape = false;
    QPageSize::PageSizeId m_paper = QPageSize::A4;
    QMarginsF m_margins{12, 10, 10, 10};
    double m_headerFooterMm = 0;
    bool m_pageTotals = false;
    bool m_carried = false;
    QString m_summary;
    bool m_summaryCount = false;
    double m_fontSize = 8;
    SourcePtr m_source;
    QList<Column> m_columns;
    QList<GroupDef> m_groups;
    std::function<bool(const RenderContext&)> m_rowCondition;
};

} // namespace tornaly::report
