#pragma once
#include "accounts/portfolio/CekSenet.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTableWidget;

namespace tornaly::accounts {

class ListeModeli;

// A paper's history ("Çek Senet Hareketleri"): the grid and its rows.
QTableWidget* CSHareketTablosu(QWidget* parent);
void CSHareketleriGoster(QTableWidget* t, const QList<CSHareket>& hareketler, QChar sahip, QChar tip,
                         CSDurumYeri yer = CSDurumYeri::Gecmis);
// Which of the shown movements a row of the grid holds (-1 for none): the rows
// may stand in any order.
int CSHareketSirasi(const QTableWidget* t, int row);

// The register's filter, as typed; every value is bound.
struct CSKayitFiltresi {
    QString tur;      // "", "MÇ", "FÇ", "ME", "FE": owner and paper type
    QString durum;    // a status letter or empty
    QString cariKod;  // prefix
    QString bankaAdi; // prefix
    QDate vade1, vade2, tarih1, tarih2;
    double tutar1 = 0, tutar2 = 0;
    QString siralama = QStringLiteral("PORTFOYNO"); // PORTFOYNO, TARIH, VADETARIH, TUTAR, CARIKOD, BORCLUSU
};
// The register's statement and its bound values.
QString CSKayitSorgusu(const Db& db, const CSKayitFiltresi& f, QVariantMap& binds);
class ListeModeli;
// The register's captions, key and how its columns show (amounts, dates,
// status and kind captions).
void CSKayitModeliHazirla(ListeModeli* m);
// The register's columns its statement never gives as NULL under the filter
// (the key, and a column the filter bounds): a page ordered on one is one range.
QStringList CSKayitBosOlmayanlar(const CSKayitFiltresi& f);
// The register's columns the grid hides: they feed the captions and the history.
const QStringList& CSKayitGizliKolonlar();

// The slip list's filter: kind, counterpart, slip dates and average due dates.
struct CSBordroFiltresi {
    QString bTur;
    QString kod;
    QDate tarih1, tarih2, vade1, vade2;
};
QString CSBordroSorgusu(const CSBordroFiltresi& f, QVariantMap& binds);

// "ÇEK SENET KAYITLARI": every card with its history.
class TFormCekSenBr : public QDialog {
    Q_OBJECT
public:
    TFormCekSenBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    void listeyiAc(double konum = 0);
    double portfoyNo() const;
    int satirSayisi() const;
    double secim = -1;

    QTableView* Grid = nullptr;
    QTableWidget* GridHareket = nullptr;
    QLabel* LblBankaAdi = nullptr;
    QComboBox* CbTuru = nullptr;
    QComboBox* CbDurum = nullptr;
    QComboBox* CbSiralama = nullptr;
    QLineEdit* EditCariKod = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QLineEdit* EditBankaAdi = nullptr;
    QLineEdit* EditTutar1 = nullptr;
    QLineEdit* EditTutar2 = nullptr;
    QWidget* EditTarih1 = nullptr;
    QWidget* EditTarih2 = nullptr;
    QWidget* EditVade1 = nullptr;
    QWidget* EditVade2 = nullptr;
    QLineEdit* EditAraPortfoy = nullptr;
    QLineEdit* EditAraCariKod = nullptr;
    QLineEdit* EditAraSeriNo = nullptr;
    QWidget* EditAraVade = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnYeni = nullptr;
    QMenu* MenuYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

    // The search fields (Enter): the first card from the current one on that
    // matches, reading further pages as needed; false when none does.
    bool ara(const QString& alan, const QString& aranan);

public slots:
    void BtnSilClick();
    void BtnSecClick();
    void BtnDuzenleClick();
    void YeniDevirClick(QChar sahip, QChar tip);

protected:
    void done(int r) override;

private:
    QWidget* kurFiltre();
    QWidget* kurArama();
    QLayout* kurDugmeler();
    void hareketleriYukle();
    CSKayitFiltresi filtre() const;
    SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    ListeModeli* m_model = nullptr;
    // While an opening moves the current row, the history waits for the row
    // the opening ends on (read once, at its end).
    bool m_aciliyor = false;
    // The search box and text of the last search: Enter again there, nothing
    // typed since, picks.
    QLineEdit* m_sonKutu = nullptr;
    QString m_sonAranan;
};
// Returns the slip of the chosen history line (mode 1), or -1.
double CekSenetSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

// "ÇEK SENET BORDROLARI": the slips with the lines of the current one.
class TFormBordroBr : public QDialog {
    Q_OBJECT
public:
    TFormBordroBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    void listeyiAc(double konum = 0);
    double bordroNo() const;
    int satirSayisi() const;
    double secim = -1;

    QTableWidget* Grid = nullptr;
    QTableWidget* GridSatir = nullptr;
    QComboBox* CbTuru = nullptr;
    QLineEdit* EditKod = nullptr;
    QWidget* EditTarih1 = nullptr;
    QWidget* EditTarih2 = nullptr;
    QWidget* EditVade1 = nullptr;
    QWidget* EditVade2 = nullptr;
    QPushButton* BtnKagitSec = nullptr;
    QPushButton* BtnGecmis = nullptr;
    QPushButton* BtnMuhasebe = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnYeni = nullptr;
    QMenu* MenuYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

    // Locates the slip of a number; false when the list does not hold it.
    bool bordroyaGit(double no);

public slots:
    void YeniClick(QChar bTur, QChar isTur);
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnSecClick();
    // A paper picked in the register: the slip of its chosen history line.
    void BtnKagitSecClick();

protected:
    void done(int r) override;

private:
    QWidget* kurFiltre();
    QLayout* kurDugmeler();
    void satirlariYukle();
    SessionContext& m_ctx;
    Db m_db;
    int m_mode;
    QList<double> m_nolar;
};
double BordroSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::accounts
