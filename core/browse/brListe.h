#pragma once
#include "browse/BrowseFiltre.h"
#include "browse/BrowseRules.h"
#include "browse/SatirDuzenleyici.h"
#include "controls/DegisiklikSorusu.h"
#include "db/Database.h"
#include "settings/GridLayout.h"
#include "sql/SqlHelpers.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QVariant>

class QAbstractItemModel;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;

namespace tornaly { struct SessionContext; class TGrupluModel; class TDuzenlemeModeli; }

namespace tornaly {

struct TypeModal {
    int modalresult = 0;
    QVariant secimresult;
};

// The generic browse form: a grid over a list query whose text is kept as
// lines (line 2 "WHERE 1=1", line 3 the search condition, then the order),
// a search field, pick, print and export. Descendants and openers supply the
// query, the key field and the captions.
class TFormListeBr : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    explicit TFormListeBr(const Db& db, QWidget* parent = nullptr);
    ~TFormListeBr() override;

    // The list query; binds of fixed conditions go into TableBrSql.binds.
    SqlText TableBrSql;
    // The delete statement; its parameters take the current row's fields of the same name.
    QString QSil;
    BoundQueryModel* TableBr = nullptr;

    int hak_id = 0;
    QString key_field;
    QVariant key_value;
    QVariant secim;
    bool editable = false;
    bool doubleenter = false;
    bool debug = false;

    QLineEdit* Tanim = nullptr;
    QLineEdit* Alan = nullptr;
    QToolButton* Filtre = nullptr;
    QLabel* SortField = nullptr;
    QPushButton* btnSelect = nullptr;
    QTableView* dbgridbr = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnExport = nullptr;
    QPushButton* btnClose = nullptr;
    QMenu* PopupMenuListeBr = nullptr;
    // Footer under the grid: row count and the sums the form asks for.
    QLabel* lblTotals = nullptr;
    // The filter box above the grid: what the grid filter narrows the list
    // by, "Özelleştir..." (the filter dialog on it) and "Filtreyi Temizle".
    QWidget* FiltreKutusu = nullptr;
    QLabel* lblFiltre = nullptr;
    QPushButton* btnFiltreOzellestir = nullptr;
    QPushButton* btnFiltreTemizle = nullptr;
    // The group strip above the grid: a column header dragged onto it groups
    // the list by that column; the grouped column (`GrupKolonu`) dragged out
    // of it ungroups.
    QFrame* GrupSeridi = nullptr;
    QLabel* lblGrupSeridi = nullptr;
    QLabel* GrupKolonu = nullptr;

    // The kind of record the rows are: with `tabledit` the grid edits them
    // through the editor registered under it (SatirDuzenleyiciKaydet).
    QString kayitTuru;

    // The search column (`Alan.Hint`) and kind (`Alan.Tag`).
    QString aramaKolonu;
    AramaTuru aramaTuru = AramaTuru::Yok;
    // A column's SQL source where it differs from its field name (table-qualified).
    QHash<QString, QString> fieldOrigins;
    // Kinds fixed by the descendant for fields whose type does not tell.
    QHash<QString, AramaTuru> fieldKinds;

    void setrights(int xhak_id) { hak_id = xhak_id; }
    void setkeyfield(const QString& xkf);
    virtual void setsomethings() {}
    QVariant createform(bool modal, bool secaktif, bool tableopen, bool btnvisible, bool tabledit);
    // What createform does before the window is shown (a caller that runs it itself).
    void hazirla(bool secaktif, bool tableopen, bool btnvisible, bool tabledit);
    TypeModal showandfree(bool modal);
    void setkeyvalue(const QVariant& xval);
    void locatekeyvalue(const QVariant& xval);
    bool newok() const;
    bool editok() const;
    bool deleteok(bool xdel);
    void tablerefresh();
    // Deletes the current row with the delete statement; false when nothing
    // was deleted (no statement, or the database refused: the message is shown).
    bool deleteselected();
    void disablebuttons();

    // Mode and right letter of a browse form (the convention's rules).
    void applyMode(int mode, const QString& hak);
    // Chooses the search column from a field of the list.
    void setSearchColumn(const QString& field);
    // Runs the search of the typed text (Enter in `Tanim`); false when refused
    // or when the database failed (the message is shown, the form stays usable).
    bool TanimEnter();
    QVariant currentValue(const QString& field) const;
    int currentRow() const;
    // Opens the list query with its current lines.
    void openTable();

    // The footer under the grid counts every row the search leaves (not only
    // the rows read so far); these numeric fields of the list are summed
    // beside the count, money in the session's format.
    void setTotals(const QStringList& fields, const SessionContext& ctx);
    // An empty format sums with the session's money format as the footer is made.
    void setTotals(const QStringList& fields, const QString& paraFormat = {});
    // Recomputes the footer (done by every open of the list).
    void refreshTotals();
    const BoundQueryModel::Totals& totals() const { return m_totals; }

    // The grid filter: conditions on the list's columns, all of which must
    // hold, run by the database with their values bound. Setting it reopens
    // the list; values that do not fit their column are refused with a
    // message and the list keeps its filter (false).
    bool setFiltre(const QList<FiltreKosulu>& kosullar);
    const QList<FiltreKosulu>& filtre() const { return m_filtre; }
    // The columns the filter dialog offers: every column of the list with
    // its caption, its SQL source and its kind.
    QList<FiltreAlani> filtreAlanlari() const;
    // The statement the grid runs: the list query with the filter's
    // conditions after its WHERE line.
    SqlText listeSql() const;
    // The header's menu on a column: a tick per column (shown or hidden) and
    // "Kolon Seçici...". The caller shows it.
    // On `section`, also "Bu Kolona Göre Grupla"; "Gruplamayı Kaldır" while grouped.
    QMenu* kolonMenusu(QWidget* parent, int section = -1);
    // Groups the list by a field (none: not grouped): the list is read in
    // that field's order, with a heading row before each value that gives
    // the group's row count and the footer's sums over the whole group.
    void grupla(const QString& alan);
    QString grupAlani() const;
    // Makes a row of the list (not of the grid: grouped grids hold headings too) the current one.
    void setCurrentSourceRow(int row, int column = 0);

    // Rows edited in the grid (`tabledit`). Every save and delete goes
    // through the kind's editor, as the record's card does.
    // "Yeni" (and Insert in the grid): a row at the end for a new record.
    void satirEkle();
    // "&Değiştir": the current cell of the current row into edit.
    void satiriDuzenle();
    // The grid's delete (Ctrl+Del): asks "Kayıt Silinsin mi?" and deletes the
    // current row's record; false when not deleted (a refusal is said).
    bool satiriSil();
    // Saves the row being edited (Enter in the grid); false when refused:
    // the refusal is said and the row keeps what was typed.
    bool satiriKaydet();
    // Leaving the row being edited: asks about what is not saved; true when
    // the row may be left (saved, or dropped by the clerk).
    bool satirdanCikilabilir();
    TSatirDuzenleme* satirDuzenleme() const { return m_satir.get(); }
    TDuzenlemeModeli* duzenlemeModeli() const { return m_duzenModel; }

signals:
    // The grid's current row changed (whatever model the grid shows).
    void gecerliSatirDegisti();

public slots:
    // "Yeni" / "&Değiştir": in a list edited in the grid, a new row at the end /
    // the current row into edit (satirEkle, satiriDuzenle); descendants that
    // open a card instead override them.
    virtual void btnNewClick();
    virtual void btnEditClick();
    void btnSelectClick();
    void btnPrintClick();
    void btnExportClick();
    void FiltreClick();
    // "Özelleştir..." of the filter box: the filter dialog on the filter as it stands.
    void FiltreOzellestirClick();
    void FiltreTemizleClick();
    // "Kolon Seçici": the column chooser over the grid.
    void KolonSeciciClick();
    // A click on a column's header orders the list by that column (again:
    // the other way round) and shows its caption in `SortField`.
    void SortColumnClick(int column);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Esc, "Kapat" and the close box alike keep the column layout (when the
    // switch says so) and close the list's query.
    bool kapanisSorusu() override;
    // The print preview of a grid's rows (every row, the shown columns).
    void printGrid(QTableView* grid);
    Db m_db;

private:
    bool search();
    // Runs the filter dialog on `kosullar`; its "&Tamam" sets the filter.
    void filtreDialogu(const QList<FiltreKosulu>& kosullar);
    void filtreKutusunuGoster();
    QList<FiltreKosulu> m_filtre;
    AramaKosulu m_filtreSql;
    // The stored layout is put on the grid once, when the list first opens;
    // later opens keep what the user has made of it since.
    bool m_duzenYuklendi = false;
    QList<GridColumnLayout> m_oturumDuzeni;
    QString grupOzeti(const QString& alan, const QVariant& deger) const;
    QString ozetMetni(const BoundQueryModel::Totals& t) const;
    TGrupluModel* m_grup = nullptr;
    // The grid shows `m` (the list or its grouping), under the editing layer when rows are edited.
    void gridModeliniKur(QAbstractItemModel* m);
    void grupSeridiniGoster();
    bool seritUstunde(const QPoint& global) const;
    void surukBitir();
    QObject* m_surukKaynak = nullptr;
    QPoint m_surukBaslangic;
    QString m_surukAlan;
    bool m_surukleniyor = false;
    // Editing rows in the grid.
    void duzenlemeyiKur();
    void izinleriGuncelle();
    // The editor of the cell being typed, none when no cell is open.
    QWidget* acikHucre() const;
    bool satirBirak(const QModelIndex& hedef);
    bool satirSorusu(const QVariant& sonraGidilecek, bool* kaydedildi);
    void satirVazgec();
    bool kaydet(const QVariant& sonraGidilecek);
    QVariant satirAnahtari(int gridRow) const;
    int duzenlenebilirKolon(bool yeni, int tercih) const;
    std::unique_ptr<SatirDuzenleyici> m_duzenleyici;
    std::unique_ptr<TSatirDuzenleme> m_satir;
    TDuzenlemeModeli* m_duzenModel = nullptr;
    void locate(const QVariant& xval);
    void learnKinds();
    QHash<QString, AramaTuru> m_learnedKinds;
    QStringList m_totalFields;
    QString m_paraFormat;
    BoundQueryModel::Totals m_totals;
};

} // namespace tornaly
