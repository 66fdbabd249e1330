#pragma once
#include "accounts/statements/CariEkstre.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly {
struct SessionContext;
class TArkaOkuma;
}

namespace tornaly::accounts {

// What "İlgili İşlem" opens for a movement row.
struct IlgiliIslemHedefi {
    enum Tur { Yok, CariFis, Kayitli } tur = Yok;
    QString hedef;     // a registered opener (Kayitli)
    QString fisTipi;   // the voucher kind (CariFis)
    QString kilit;     // side lock of a cash voucher: "A", "B" or empty
    double cariNo = 0; // the voucher (CariFis)
    QString anahtar;   // the opener's key (Kayitli)
    int kodTipi = 0;   // the kind letter for the bank voucher
    int mod = 0;
};
// `satisVar`: a counter sale with the row's REF_NO exists.
IlgiliIslemHedefi IlgiliIslemBul(const CariHrkSatiri& row, const QString& cariKod, bool satisVar);
// Whether the program can open that target now.
bool IlgiliIslemAcilabilir(const IlgiliIslemHedefi& h);

// The movement grid's rows: the rows the filter lets through, read a block at
// a time as the grid asks for them (from the nearer end of the list), then a
// footer row with the sums of the six amount columns. sort() reads them again
// in a column's order (the database orders them; the footer stays last); a
// new filter keeps that order.
class CariHrkListeModeli : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CariHrkListeModeli(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Counts and sums the filter's rows and forgets the rows read; throws DbError.
    void ac(const Db& db, const QString& cariKod, const CariHrkFiltre& filtre);
    // Rows of the list, without the footer.
    qint64 satirSayisi() const { return m_ozet.adet; }
    const CariHrkListeOzeti& ozet() const { return m_ozet; }
    // A row of the list (read with its block when not yet read); throws DbError.
    CariHrkSatiri satir(qint64 row) const;
    // Every row of the list, in its order.
    QVector<CariHrkSatiri> hepsi() const;
    // Rows per block read (the grid asks for the first rows and the last).
    static void setBlokBoyu(int rows);
    static int blokBoyu();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    struct Blok {
        QVector<CariHrkSatiri> satirlar;
        QVector<QStringList> metinler;
    };
    const Blok& blok(qint64 row) const;

    Db m_db;
    QString m_kod;
    CariHrkFiltre m_filtre;
    CariHrkSirasi m_sira;
    CariHrkListeOzeti m_ozet;
    int m_blokBoyu = 256;
    mutable QHash<qint64, Blok> m_bloklar;
};

// The movements of one account, with totals, due-date figures, filters and statements.
class TFormCariHrk : public QDialog {
    Q_OBJECT
public:
    TFormCariHrk(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);

    QLabel* LabelCari = nullptr;
    QTableView* cxGrid1 = nullptr;
    QTableWidget* GridTop = nullptr;
    QTableWidget* GridVade = nullptr;
    QGroupBox* GBFiltre = nullptr;
    QLineEdit* EditBasTrh = nullptr;
    QLineEdit* EditSonTrh = nullptr;
    QLineEdit* EditVadeBas = nullptr;
    QLineEdit* EditVadeSon = nullptr;
    QComboBox* RGOdeme = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QComboBox* RGYazim = nullptr;
    QCheckBox* CBTL = nullptr;
    QCheckBox* CBDetay = nullptr;
    QCheckBox* CBBakiyeDetay = nullptr;
    QCheckBox* CBBaslik = nullptr;
    QCheckBox* CBBelgeNo = nullptr;
    QPushButton* BtnEkstre = nullptr;
    QPushButton* BtnIlgili = nullptr;
    QPushButton* BtnBorcKapa = nullptr;
    QPushButton* BtnBorcKapaDetay = nullptr;
    QPushButton* BtnSms = nullptr;
    QPushButton* BtnGorunum = nullptr;
    QPushButton* BtnEkstreDizayn = nullptr;
    QPushButton* BtnKapat = nullptr;

    // The rows the grid lists (every one of them read).
    QVector<CariHrkSatiri> gosterilen() const { return m_model->hepsi(); }
    CariHrkListeModeli* liste() const { return m_model; }
    const CariHrkFiltre& filtre() const { return m_filtre; }
    // The due-date figures, read off the window's thread: vadeBekle() waits
    // for them (tests).
    const CariVadeOzeti& vadeOzeti() const { return m_vade; }
    void vadeBekle();
    QString DispFlt;

public slots:
    void BtnFiltreleClick();
    void BtnFiltreKaldirClick();
    // Returns the file written by a file output (empty for the preview).
    QString BtnEkstreClick();
    void BtnIlgiliClick();
    void BtnBorcKapaClick();
    void BtnSmsClick();
    void BtnGorunumClick();
    // The designer on the designed statement of the choice ("TL. Ekstresi" or not).
    void BtnEkstreDizaynClick();

private:
    void yukle();
    void vadeOku();
    void listeyiDoldur();
    void ilgiliDurumu();
    CariHrkFiltre filtreOku(bool* gecerli) const;
    EkstreSecenekleri secenekler() const;

    SessionContext& m_ctx;
    QString m_kod;
    QString m_ad;
    CariHrkFiltre m_filtre;
    CariVadeOzeti m_vade;
    CariHrkListeModeli* m_model = nullptr;
    TArkaOkuma* m_vadeOkuma = nullptr; // the due-date figures' read off the window's thread
};

// Opens the movements of an account modally.
void CariHareketGoster(SessionContext& ctx, const QString& cariKod, QWidget* parent = nullptr);

} // namespace tornaly::accounts
