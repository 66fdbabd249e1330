#pragma once
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"
#include "sql/SqlHelpers.h"
#include "stock/common/ListeGorunumu.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QHBoxLayout;
class QKeyEvent;
class QKeySequence;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace tornaly::stock {

// A key of `pencere` that presses `dugme` while the button is enabled (a
// right that disables the button disables its key too).
void DugmeTusu(QWidget* pencere, const QKeySequence& tus, QAbstractButton* dugme);

// The frame the small code lists of the stock share: a search line, a grid
// over one bound statement (sortable by a click on a header), a row of
// buttons, and in pick mode (Tag 1) the chosen key. Descendants add their
// buttons and the rules of their list. Esc, "Kapat" and the close box all
// end in the list's closing question (none unless a list has one).
class KodListeFormu : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    KodListeFormu(const SessionContext& ctx, const QString& baslik, QWidget* parent = nullptr);

    // The statement (without ORDER BY), the key field and its default order.
    void sorguAyarla(const QString& sql, const QString& anahtar, const QString& siralama,
                     const ListeAyari& ayar = {});
    // The search the list is read with (a condition starting with " AND ",
    // and its values); sorting and every re-read keep it until it changes.
    void aramaAyarla(const QString& kosul, const QVariantMap& degerler = {});
    void listeyiAc();
    // Reopens the list and moves to the row whose key equals `deger` (case
    // ignored); of several such rows to the one whose fields hold `ayrica`
    // too (a subgroup's group), else to the first.
    void yenileVeGit(const QString& deger, const QVariantMap& ayrica = {});
    // Moves to the first row whose field starts with `metin` (case ignored, Turkish);
    // false when none.
    bool basiylaBul(const QString& alan, const QString& metin);

    // Typing on the grid finds the first row whose `alan` starts with the
    // text typed so far (at most 36 characters, then it starts again); a
    // character that finds nothing is dropped again. Backspace takes one
    // back, Esc clears the text; the arrows, entering and leaving the grid
    // clear it too.
    void yaziylaBul(const QString& alan) { m_yaziAlani = alan; }

    QVariant deger(const QString& alan) const;
    // The grid's index of a row of the list.
    QModelIndex satir(int row, int column = 0) const;
    int mod() const { return m_mod; }
    void modAyarla(int mod);
    QVariant secim;

    QLineEdit* Aranan = nullptr;
    QLabel* ArananEtiket = nullptr;
    QTableView* DBGrid1 = nullptr;
    BoundQueryModel* Liste = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

    // A record navigator at the left of the button row: first, previous,
    // next and last row of the list.
    void kayitGezgini();

    // A button in the button row (before "Seç" and "Kapat").
    QPushButton* dugme(const QString& ad, const QString& baslik, std::function<void()> tiklama);

    // Called on double click or Enter on a row when the list does not pick.
    std::function<void()> duzenle;

public slots:
    void BtnSecClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    SessionContext m_ctx;
    Db m_db;
    QVBoxLayout* m_ana = nullptr;
    QHBoxLayout* m_dugmeler = nullptr;

private:
    bool yaziTusu(QKeyEvent* k);
    QString m_sql, m_anahtar, m_siralama, m_arama;
    QString m_yaziAlani, m_yazi;
    QVariantMap m_aramaDegerleri;
    int m_mod = 0;
};

} // namespace tornaly::stock
