#pragma once
#include "controls/KartDiyalogu.h"
#include "reports/userdefined/KullaniciRapor.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QLineEdit;
class QTableWidget;
class QTreeWidget;

namespace tornaly {
struct SessionContext;
}

namespace tornaly::reports {

// Runs a report's statement on a thread of its own while the window stays
// usable for "İptal"; returns when the statement ended. Its failures are
// thrown here.
KullaniciSorguSonucu ArkadaCalistir(const Db& db, const RbRapor& r, SorguIptal& iptal);

// One user-defined report: its name, statement and row limit, the result of
// a run, the designer and the print. A name, statement or limit typed and
// not saved is asked about on Esc, "Kapat" and the close box.
class TKullaniciRaporDuzen : public KartDiyalogu {
    Q_OBJECT
public:
    TKullaniciRaporDuzen(SessionContext& ctx, const RbRapor& rapor, QWidget* parent = nullptr);

    const RbRapor& rapor() const { return m_rapor; }
    const KullaniciSorguSonucu& sonuc() const { return m_sonuc; }
    // Tests cancel a running statement from its progress hook.
    SorguIptal* calisanIptal() const { return m_iptal; }
    void setIptalKancasi(std::function<void(SorguIptal&)> kanca) { m_kanca = std::move(kanca); }

    QLineEdit* EdAd = nullptr;
    QPlainTextEdit* MemoSql = nullptr;
    QSpinBox* SESinir = nullptr;
    QListWidget* ListTablolar = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* LblDurum = nullptr;
    QPushButton* BtnCalistir = nullptr;
    QPushButton* BtnIptal = nullptr;
    QPushButton* BtnTasarla = nullptr;
    QPushButton* BtnOnizleme = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnCalistirClick();
    void BtnIptalClick();
    void BtnTasarlaClick();
    void BtnOnizlemeClick();
    void BtnSaklaClick();

protected:
    // While a statement runs, Esc and the close box cancel it; the window
    // stays until the run has ended.
    bool kapanisSorusu() override;

private:
    QWidget* kurSorgu();
    QWidget* kurDugmeler();
    void formdanAl();
    void calistir();
    void sonucGoster();
    // While a statement runs only "İptal" answers: no second run starts
    // inside the first, and nothing is saved or designed meanwhile.
    void komutlariAyarla(bool calisiyor);

    SessionContext& m_ctx;
    RbRapor m_rapor;
    KullaniciSorguSonucu m_sonuc;
    SorguIptal* m_iptal = nullptr;
    std::function<void(SorguIptal&)> m_kanca;
};

// The report explorer: folders and saved reports of rb_folder and rb_item.
class TRaporGezgini : public QDialog {
    Q_OBJECT
public:
    TRaporGezgini(SessionContext& ctx, bool veriAyarlari, QWidget* parent = nullptr);

    void yenile();
    // The report chosen in the tree; 0 when a folder or nothing is chosen.
    int seciliRapor() const;
    int seciliKlasor() const;
    bool sec(const QString& raporAdi);
    // Tests hold a running preview from its progress hook.
    void setIptalKancasi(std::function<void(SorguIptal&)> kanca) { m_kanca = std::move(kanca); }

    QTreeWidget* Agac = nullptr;
    QPushButton* BtnYeniKlasor = nullptr;
    QPushButton* BtnYeniRapor = nullptr;
    QPushButton* BtnAc = nullptr;
    QPushButton* BtnOnizleme = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSozluk = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnYeniKlasorClick();
    void BtnYeniRaporClick();
    void BtnAcClick();
    void BtnOnizlemeClick();
    void BtnSilClick();
    void BtnSozlukClick();
    // While a preview runs, Esc and the close box cancel it; the window
    // stays until the run has ended.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // Runs the report's statement with the window's commands held.
    KullaniciSorguSonucu calistir(const RbRapor& r);

    SessionContext& m_ctx;
    bool m_veriAyarlari;
    SorguIptal* m_iptal = nullptr;
    std::function<void(SorguIptal&)> m_kanca;
};

// The data dictionary: the tables and fields offered to report writers.
class TVeriSozlugu : public QDialog {
    Q_OBJECT
public:
    TVeriSozlugu(SessionContext& ctx, bool veriAyarlari, QWidget* parent = nullptr);

    QTableWidget* GridTablolar = nullptr;
    QTableWidget* GridAlanlar = nullptr;
    QPushButton* BtnSakla = nullptr;

public slots:
    void BtnSaklaClick();

private:
    // Runs the report's statement with the window's commands held.
    KullaniciSorguSonucu calistir(const RbRapor& r);

    SessionContext& m_ctx;
    bool m_veriAyarlari;
};

// The user-defined report workshop ("Report Builder", "Quick Report").
class TmyEndUserSolution : public QWidget {
    Q_OBJECT
public:
    TmyEndUserSolution(SessionContext& ctx, bool veriAyarlari, QWidget* parent = nullptr);

    TRaporGezgini* explorer() const { return ppReportExplorer1; }
    bool veriAyarlari() const { return m_veriAyarlari; }
    void setVeriAyarlari(bool on);

    QPushButton* btnLaunch = nullptr;

public slots:
    void btnLaunchClick();

private:
    // Runs the report's statement with the window's commands held.
    KullaniciSorguSonucu calistir(const RbRapor& r);

    SessionContext& m_ctx;
    bool m_veriAyarlari;
    QPointer<TRaporGezgini> ppReportExplorer1;
};

// The menu's entry: the workshop made once per run of the program, then launched.
TmyEndUserSolution* KullaniciRaporAc(SessionContext& ctx, QWidget* owner, bool veriAyarlari);

} // namespace tornaly::reports
