#pragma once
#include "criteria/Sorgu.h"
#include "db/Database.h"
#include "report/ReportModel.h"
#include "sql/SqlHelpers.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QTableView;

namespace tornaly {
class TArkaOkuma;
class TGrupluModel;
}

namespace tornaly::report {

// ---------------------------------------------------------------------------
// The criteria dialog every report starts with: "&Tamam" stores the
// controls and sets GeriDon "T", "&Tümü" sets "H" and stores nothing,
// "Vazgeç" (and any other way of closing) sets "0".
class TSorguDlg : public QDialog {
    Q_OBJECT
public:
    TSorguDlg(TSorgu& record, const QString& caption, QWidget* parent = nullptr);

    QPushButton* OKBtn = nullptr;
    QPushButton* LISTEBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void OKBtnClick();
    void LISTEBtnClick();
    void CancelBtnClick();
    void reject() override;

protected:
    // Clears what this dialog owns before the controls are read: the date
    // texts, SorguSecStr, the special codes; SorguSecLInt, SorguSecLInt1 and
    // SorguInt become -1.
    virtual void resetOwnFields(TSorgu& s);
    // Stores the controls; false keeps the dialog open (focus is on the bad control).
    virtual bool readControls(TSorgu& s) = 0;
    // The area above the buttons where a dialog puts its controls.
    QWidget* body() const { return m_body; }

    TSorgu& m_sorgu;

private:
    QWidget* m_body = nullptr;
};

// A date edit with the mask "  .  .    " (day.month.year). Left with a text
// that is no date, it beeps and takes the focus back; blanks pass.
QLineEdit* MakeDateEdit(QWidget* parent, const QString& name);
// A blank date edit passes; otherwise the text must be a date (dd.MM.yyyy).
bool DateEditValid(const QLineEdit* edit);
// A code range with a "Seç" button per end: the first fills both ends, the
// second only the upper one; an empty pick changes nothing.
void BindRangePickers(QPushButton* first, QPushButton* second, QLineEdit* from, QLineEdit* to,
                      std::function<QString()> picker);

// The criteria entry: runs the dialog made by `make` on the unit's record
// and copies that record to the caller's whatever the result.
void RunCriteria(TSorgu& unitRecord, TSorgu& caller, const std::function<TSorguDlg*(TSorgu&)>& make);

// ---------------------------------------------------------------------------
// The list query: a statement kept as lines, each criterion appended as an
// "AND" line with its values bound (typed text never becomes SQL text).
class ListQuery {
public:
    explicit ListQuery(QStringList lines = {}) { m_sql.lines = std::move(lines); }

    ListQuery& line(const QString& text);
    // "AND (field>=:Pn)" / "AND (field<=:Pn)", each only when its end is filled.
    ListQuery& range(const QString& field, const QString& lower, const QString& upper);
    ListQuery& equals(const QString& field, const QVariant& value);
    // Conditions built elsewhere (" AND (...)" text with its own bound values),
    // so that a list, its totals and its openings share one set.
    ListQuery& conditions(const QString& andText, const QVariantMap& values);
    // Date limits typed as day.month.year; the day range is half-open
    // (>= from 00:00, < day after `to`). False with a Turkish message in
    // `error` when a filled text is no date.
    bool dateRange(const QString& field, const QString& fromText, const QString& toText, QString* error);
    // Lists over current accounts leave out the hidden account groups when
    // the parameter asks for it.
    ListQuery& hiddenGroups(bool diger01, const QStringList& groups);
    // The ORDER BY line stays last: replacing it keeps every criterion.
    ListQuery& orderBy(const QString& orderLine);

    const SqlText& sql() const { return m_sql; }
    QString text() const { return m_sql.text(); }
    const QVariantMap& binds() const { return m_sql.binds; }

private:
    QString bindValue(const QVariant& v);
    SqlText m_sql;
    int m_next = 0;
    bool m_hasOrder = false;
};

// ---------------------------------------------------------------------------
// The list form every report shows its rows in: a grid over the list query,
// the sort choice "Sıralama Değiş", the output choice and "Liste Dökümü".
class TListeForm : public QDialog {
    Q_OBJECT
public:
    // Columns the grid computes from the other values of a row (a balance and
    // its side from the sums the server gave), shown after the query's own.
    struct ComputedColumn {
        QString caption;
        std::function<QVariant(const QSqlRecord& row)> value;
    };

    TListeForm(const Db& db, const QString& caption, QWidget* parent = nullptr);
    // A list with computed columns from the start.
    TListeForm(const Db& db, const QString& caption, const QList<ComputedColumn>& computed,
               QWidget* parent = nullptr);
    // A sum still being read is dropped: it shows nowhere.
    ~TListeForm() override;

    // The query, the ORDER BY lines of "Sıralama Değiş" (item text, line)
    // and the first order; opened by open().
    void setQuery(const ListQuery& q, const QList<QPair<QString, QString>>& orders = {}, int order = 0);
    // Output columns that settle ties of every offered order, so that the grid
    // reads its rows page by page as it scrolls.
    void setOrderKeys(const QStringList& fields);
    void setCaptions(const QStringList& captions);
    // Output columns the statement gives for the prints only (a copy of a
    // shown column under the name a label reads, a kind letter shown by its
    // name): the grid and its exports do not show them.
    void hideFields(const QStringList& fields);
    // Sets or changes the computed columns after the form was made.
    void setComputedColumns(const QList<ComputedColumn>& columns);
    // Runs the query and reads its first page, which shows at once; the
    // footer says its sums are being read and fills in when they arrive.
    // A window not yet on the screen starts its sums once its grid has
    // painted that page, so that the sums never hold up the first page.
    void open();
    // Rows read so far.
    int rowCount() const;
    // The list row (of model()) of the grid's current row: -1 when there is
    // none or it is a group's heading. The grid's rows are the list's only
    // while it is not grouped.
    int currentRow() const;
    // Makes list row `row` the grid's current row.
    void setCurrentRow(int row, int column = 0);
    // Groups the grid by column `column` of the list's statement (-1: no
    // grouping): the list is read in that column's order, and a heading row
    // before each value gives the group's count and the sums of the totals
    // footer, in the footer's words. The grid's selection model stays, so
    // what follows the current row keeps following it (through currentRow()).
    void groupBy(int column);
    // The column the grid is grouped by, -1 when none.
    int groupColumn() const;
    // The menu of the grid header's `section`: "Bu Kolona Göre Grupla" (on a
    // column of the statement) and "Gruplamayı Kaldır" (while grouped).
    QMenu* headerMenu(int section);
    BoundQueryModel* model() const { return m_model; }
    const ListQuery& query() const { return m_query; }

    // The printed report of this list, built when "Liste Dökümü" is pressed.
    std::function<Report()> reportBuilder;
    QString pageSetupKey;
    // "Liste Dökümü" with "Excel" first exports the grid as "Excel'e Aktar"
    // does, then writes the report.
    bool excelGridFirst = false;
    // The footer's read: it reads the list's totals on `own` and gives the
    // footer's text. It runs off the window's thread on a kept reader's
    // connection, so it holds copies of what it reads by, never the form.
    using FooterRead = std::function<QString(const Db& own)>;
    // Makes the footer's read of the list as it stands, on the window's
    // thread after each opening; none: the list shows no footer.
    std::function<FooterRead()> footer;
    // The usual footer: the count and the sums of `fields` over the whole
    // list (the server's), put into words by `text`.
    void setTotalsFooter(const QStringList& fields,
                         std::function<QString(const BoundQueryModel::Totals&)> text);
    // What the footer says while its sums are read.
    static QString footerPendingText();
    // Waits for the footer's read now running (starting it first if it
    // waits for the grid's first paint) and shows what it gave (tests,
    // benchmarks).
    void waitForFooter();
    // Called on the footer read's reader thread before it reads (tests hold
    // a read there to close or reopen the list meanwhile); none by default.
    static void setFooterReadHook(std::function<void()> hook);
    // The row of commands, where a list adds its own buttons.
    QHBoxLayout* commandRow() const { return m_commands; }
    QString orderName() const;
    // The ORDER BY line of the order chosen, empty when none is: the prints
    // of the list follow it.
    QString orderLine() const;

    // "Sıralama Değiş" as a command that opens the "SIRALAMA DEĞİŞTİR" box
    // instead of the row of choices above the grid.
    void useSortBox();
    // The caption of the row of orders when the list names it otherwise.
    void setSortCaption(const QString& caption);
    // A "&Kapat" button at the end of the commands that closes the list.
    void addCloseButton();
    // A heading above the grid that names the list's order: the chosen
    // item + " Sıralı Liste", `initial` until an order is chosen.
    void showSortHeading(const QString& initial);
    // "Yeni Döküm": the preview of the grid itself as shown.
    void addGridPrint();

    QTableView* Grid = nullptr;
    QLabel* LblBaslik = nullptr;
    QPushButton* BtnSiralama = nullptr;
    QPushButton* BtnYeniDokum = nullptr;
    QComboBox* CmbCikti = nullptr;
    QPushButton* BtnListe = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    QLabel* LblToplam = nullptr;

public slots:
    void SiralamaClick(int index);
    // Opens the "SIRALAMA DEĞİŞTİR" box; its "&Tamam" orders the list by the chosen item.
    void BtnSiralamaClick();
    void BtnYeniDokumClick();
    QString BtnListeClick();
    // "Excel'e Aktar": the grid's rows as a spreadsheet; returns the file.
    QString BtnExcelClick();
    // Closing the window drops the sums still being read.
    void done(int result) override;

signals:
    // The grid shows the list anew: an opening, another order, a grouping.
    // What a list lays over its grid's rows (hidden columns, the current
    // row's details) follows this rather than the model's reset, which comes
    // before a grouped grid's rows are laid out.
    void listOpened();

protected:
    void showEvent(QShowEvent* e) override;
    // The grid's first paint after an opening starts the footer's sums.
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The grid shows `m` with the selection model it had.
    void setGridModel(QAbstractItemModel* m);
    // A group heading's summary: the group's count and sums as the footer words them.
    QString groupSummary(const QString& field, const QVariant& value) const;
    TGrupluModel* m_group = nullptr;
    QStringList m_totalFields;
    std::function<QString(const BoundQueryModel::Totals&)> m_totalsText;
    // Starts the footer's read of the list as it now stands, or (a window
    // not yet shown) keeps it until the grid has painted.
    void readFooter();
    // Starts the read readFooter() kept.
    void startKeptFooterRead();
    // The read waiting for the grid's first paint, if any.
    std::function<QString(const Db& own)> m_keptFooterRead;
    // Drops the read now running: it ends on its reader, unheard.
    void dropFooterRead();
    TArkaOkuma* m_footerRead = nullptr;
    // The footer was dropped with its sums unread (the window closed).
    bool m_footerDropped = false;
    Db m_db;
    ListQuery m_query;
    QList<QPair<QString, QString>> m_orders;
    BoundQueryModel* m_model = nullptr;
    class Computed;
    Computed* m_computed = nullptr;
    QButtonGroup* m_sortGroup = nullptr;
    QGroupBox* m_sortBox = nullptr;
    QHBoxLayout* m_commands = nullptr;
    QHBoxLayout* m_bar = nullptr;
    int m_order = -1;
    bool m_sortHeading = false;
    bool m_useSortBox = false;
};

// The choices `items` as radio buttons one under the other in `box`, the one at
// `current` ticked; each button's id in the group returned is its place.
QButtonGroup* SecenekDugmeleri(QGroupBox* box, const QStringList& items, int current);

// The "SIRALAMA DEĞİŞTİR" box: the list's orders under "Sıralama Kriteri",
// "&Tamam" and "&Vazgeç".
class TSiralamaDlg : public QDialog {
    Q_OBJECT
public:
    TSiralamaDlg(const QStringList& items, int current, QWidget* parent = nullptr);
    int secim() const;
    QPushButton* BtnTamam = nullptr;
    QPushButton* BtnVazgec = nullptr;

private:
    QButtonGroup* m_group = nullptr;
};

// Gives a grid headers that keep what each caption and row number measures
// in their font and style, so that a list opened, reordered or scrolled again
// does not lay every text out anew to size its headers. The headers show and
// ask for what Qt's own headers do. Called on a grid just made, before its
// headers are set up.
void KeepHeaderMeasures(QTableView* grid);

// The list entry: opens the form's query; with no row shows `emptyMessage`
// and no form, else shows the form modally. Returns the number of rows.
int RunList(TListeForm& form, const QString& emptyMessage);

// Puts a report out as RaporCikti does, its statement's rows and its
// sub-details' rows read first (RowsAhead.h) off the window's thread, on a
// connection of the run's own, under the progress window. "İptal" says so and
// puts nothing out (an empty result).
QString ReportOutputAhead(QWidget* parent, const Db& db, Report r, const QString& pageSetupKey, const QString& output);

} // namespace tornaly::report
