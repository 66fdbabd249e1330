#pragma once
#include "accounts/ui/AramaKutulari.h"
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QDate>
#include <QDialog>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace tornaly::accounts {

// The window of a list of money documents (bank vouchers, cash slips): the
// filter on top, the documents over the lines of the current one, the search
// fields, the count and the commands. A double click picks the document in
// pick mode (1) and opens it otherwise. The list knows neither its table nor
// its editor: the window that derives from it fills both grids.
class BelgeListesi : public QDialog {
    Q_OBJECT
public:
    // Fills the list again, on the document numbered `konum` when it is listed.
    virtual void listeyiAc(double konum = 0) = 0;
    // Opens the editor on a new document of a kind.
    virtual void YeniClick(const QString& tip) = 0;
    double hrkNo() const;
    int satirSayisi() const;

    QTableWidget* GridFis = nullptr;
    QTableWidget* GridSatir = nullptr;
    QLabel* LblSayi = nullptr;
    QDateEdit* EditTarih1 = nullptr;
    QDateEdit* EditTarih2 = nullptr;
    QComboBox* CbSiralama = nullptr;
    QMenu* MenuYeni = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnMuhasebe = nullptr;
    double secim = -1;

public slots:
    // Picks the current document and closes the window.
    void BtnSecClick();

protected:
    BelgeListesi(SessionContext& ctx, int mode, const char* ad, const QString& baslik, QWidget* parent);

    // Lays the window out, top to bottom, making each part in that order.
    // `duzenle` is the command a double click runs while it is enabled.
    void kur(const std::function<QWidget*()>& filtre, const QStringList& fisBasliklari,
             const QStringList& satirBasliklari, const QList<AramaAlani>& arama,
             const std::function<QLayout*()>& dugmeler, QPushButton* const& duzenle);
    // The filter's day range: two date fields that may stay empty.
    void tarihAraligi(QWidget* parent);
    // The conditions of the day range on a date column: `ekle` takes each
    // condition with its value's name and value.
    void tarihKosullari(const QString& kolon,
                        const std::function<void(const QString&, const QString&, const QVariant&)>& ekle) const;
    // The sort order's choices; a change fills the list again.
    void siralamaKur(QWidget* parent, const QStringList& siralar);
    // The "Yeni" command with its menu: one entry per kind (caption, letter),
    // named "Yeni" + the letter, each opening YeniClick.
    QPushButton* yeniDugmesi(const QString& baslik, const QList<QPair<QString, QString>>& tipler, bool hak);
    // The "&Seç" command, shown in pick mode only.
    QPushButton* secDugmesi(const QString& baslik);
    // "Muhasebe": the accounting voucher of the current document, its mark
    // read from the head table.
    QPushButton* muhasebeDugmesi(const QString& tablo);
    // Fills the documents from an executed query with HRK_NO and TIP, one
    // row each (`satir` draws the rest of it), and selects the document
    // numbered `konum`, else the first.
    void fisleriDoldur(Query& q, double konum, const std::function<void(int row, const Query& q)>& satir);
    // The lines of the current document into GridSatir.
    virtual void satirlariYukle() = 0;

    SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    QList<double> m_nolar;
    QStringList m_tipler;
};

} // namespace tornaly::accounts
