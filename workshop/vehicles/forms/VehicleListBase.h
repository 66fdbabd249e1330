#pragma once
#include "db/Database.h"
#include "messages/Messages.h"

#include <QDialog>
#include <QVariantMap>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;

namespace tornaly {
class BoundQueryModel;
class TArkaOkuma;
struct SessionContext;
}

namespace tornaly::workshop {

// The lists of the vehicle catalogue share this frame: search fields on
// top (the descendant's), a read-only grid with its row count below, and the
// buttons "&Yeni", "&Düzenle", "&Sil", "&Seç" (pick modes), "Excele Aktar"
// and "&Kapat". A double click or Enter in the grid picks when "&Seç" is
// shown and edits otherwise.
class VehicleListBase : public QDialog {
    Q_OBJECT
public:
    // `liste`: the list's model, when a list shows some columns in words of
    // its own (the window takes it over); else a plain one.
    VehicleListBase(SessionContext& ctx, int mode, QWidget* parent = nullptr, BoundQueryModel* liste = nullptr);

    int mode() const { return m_mode; }
    BoundQueryModel* Liste = nullptr;
    QTableView* Grid = nullptr;
    QLabel* LblSayi = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;

    // The current row as a map of upper-case columns; empty when none.
    QVariantMap currentRow() const;
    // Runs a list statement and shows its rows and count (a list longer than
    // its first page is counted off the window's thread).
    void runList(const QString& statement, const QVariantMap& binds, const QStringList& captions);
    // Waits for a count still running and shows it (tests, benchmarks).
    void sayimiBekle();
    // Goes to the first row whose column starts with `text` (Turkish case
    // folded); false when none does.
    bool locate(const QString& column, const QString& text);
    // The picked key (set by "&Seç").
    QString result() const { return m_result; }

public slots:
    virtual void BtnYeniClick() {}
    virtual void BtnDuzenleClick() {}
    virtual void BtnSilClick() {}
    virtual void BtnSecClick();
    void BtnExcelClick();

protected:
    // The key column "&Seç" returns.
    virtual QString keyColumn() const = 0;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The first showing gives Insert its meaning in every search field.
    void showEvent(QShowEvent* e) override;
    // "&Sil": asks `soru` in a box of `simge` with `dugmeler`, then deletes
    // the vehicle on "Evet". True once deleted.
    bool aracSil(const QString& saseNo, const QString& soru, MsgIcon simge, MsgButtons dugmeler);
    // A delete's answer: its refusal (a code in use, a row another
    // workstation deleted) shown in a box with "Cancel"; true when the row is
    // gone (deleted, or deleted meanwhile).
    static bool silindi(const QString& red);
    // The record navigator (first, prior, next, last) under the grid; the
    // row it sits in, for a list's own navigator buttons.
    QHBoxLayout* gezginEkle();
    QHBoxLayout* SearchRow = nullptr;
    SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    QString m_result;
    QStringList m_captions;
    // How the footer shows the count: its caption, and whether thousands are
    // grouped ("1.234").
    QString m_sayiBasligi = QStringLiteral("Kayıt Sayısı : ");
    bool m_sayiBinlik = false;
    // Written after the count (a list cut to its first rows says so).
    QString m_sayiEki;
    bool m_aramaTuslari = false;
    // Amount columns the footer sums after the count, each with its caption.
    QList<std::pair<QString, QString>> m_toplamlar;

private:
    TArkaOkuma* m_sayim = nullptr;
};

} // namespace tornaly::workshop
