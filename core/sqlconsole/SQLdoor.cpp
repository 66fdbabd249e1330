/*
 * A dialog for running SQL typed into Memo1 against the database through a TSqlKapisi that it
 * owns. "Sorgu Aç" loads reading results into a read-only grid. "Sorgu Çalıştır" stays disabled
 * until eventFilter feeds enough Ctrl-held keys to m_kilit; it then runs writing statements in a
 * transaction that "İşlemi Onayla" commits and "İşlemi Geri Al" rolls back. durumGoster enables
 * those two buttons only while a transaction is open. On SQLite (islemHemenBiter), every write
 * ends at once through a yes/no question in hemenBitir. Closing the dialog rolls back any open
 * transaction and saves the window geometry.
 */
#include "sqlconsole/SQLdoor.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "controls/KayitGezgini.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly {

namespace {
using text::S;

// Settings key for the window geometry, stored as Base64 text; the constructor reads it and
// kapanisSorusu writes it.
const QString kYer = QStringLiteral("Yer");

// Turns one result value into grid text: null gives an empty cell, and dates and times use the
// dd.MM.yyyy form. Doubles get two decimals in Turkish format, so 2.5 shows as "2,50".
QString hucreMetni(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString(S("dd.MM.yyyy HH:mm:ss"));
    case QMetaType::QDate: return v.toDate().toString(S("dd.MM.yyyy"));
    case QMetaType::Double: return QLocale(QLocale::Turkish).toString(v.toDouble(), 'f', 2);
    default: break;
    }
    // The embedded database hands dates back as text.
    static const QRegularExpression zaman(S("^\\d{4}-\\d{2}-\\d{2}[ T]\\d{2}:\\d{2}:\\d{2}"));
    const QString t = v.toString();
    // Only text that starts with a date, a space or T, and a time with seconds is parsed. A value
    // whose time is 00:00:00 shows as the date alone. Text that Query::toDateTime cannot turn into
    // a valid value falls through unchanged.
    if (zaman.match(t).hasMatch()) {
        const QDateTime d = Query::toDateTime(t);
        if (d.isValid())
            return d.time() == QTime(0, 0) ? d.toString(S("dd.MM.yyyy")) : d.toString(S("dd.MM.yyyy HH:mm:ss"));
    }
    return t;
}
} // namespace

TFormSQL::TFormSQL(SessionContext& ctx, QWidget* parent) : DuzenlemeDiyalogu(parent)
{
    setObjectName(S("FormSQL"));
    setWindowTitle(S("SQL Kapısı"));
    // The TSqlKapisi constructor checks the user's right and opens its own connection. When it
    // throws, the dialog is never completed.
    m_kapi = std::make_unique<TSqlKapisi>(ctx);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(S("Memo1"));
    Memo1->setPlaceholderText(S("SQL"));
    Memo1->setMaximumHeight(140);
    m_model = new QStandardItemModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(DBGrid1);
    LblDurum = new QLabel(this);
    LblDurum->setObjectName(S("LblDurum"));
    LblDurum->setWordWrap(true);

    // Creates each button with its caption and objectName. The "&" in a caption marks the Alt
    // shortcut letter.
    const auto buton = [this](QPushButton*& b, const char* ad, const char* baslik) {
        b = new QPushButton(S(baslik), this);
        b->setObjectName(S(ad));
    };
    buton(BtnSorguAc, "BtnSorguAc", "Sorgu &Aç");
    buton(BtnSorguCalistir, "BtnSorguCalistir", "S&orgu Çalıştır");
    buton(BtnOnayla, "BtnOnayla", "İşlemi O&nayla");
    buton(BtnGeriAl, "BtnGeriAl", "İşlemi &Geri Al");
    buton(BtnYukle, "BtnYukle", "Sorgu &Yükle");
    buton(BtnSakla, "BtnSakla", "Sorgu &Sakla");
    buton(BtnRaporSakla, "BtnRaporSakla", "&Raporu Sakla");
    // The four database actions sit on the left; after the stretch, the three file and report
    // actions sit on the right.
    auto* butonlar = new QHBoxLayout;
    for (QPushButton* b : {BtnSorguAc, BtnSorguCalistir, BtnOnayla, BtnGeriAl})
        butonlar->addWidget(b);
    butonlar->addStretch();
    for (QPushButton* b : {BtnYukle, BtnSakla, BtnRaporSakla})
        butonlar->addWidget(b);

    auto* lay = new QVBoxLayout(this);
    auto* sqlEtiketi = new QLabel(S("S&QL"), this);
    // The "S&QL" label passes its Alt+Q shortcut to the memo.
    sqlEtiketi->setBuddy(Memo1);
    lay->addWidget(sqlEtiketi);
    lay->addWidget(Memo1);
    lay->addLayout(butonlar);
    lay->addWidget(LblDurum);
    auto* gezgin = new QHBoxLayout;
    KayitGezginiKur(DBGrid1, gezgin);
    gezgin->addStretch();
    lay->addLayout(gezgin);
    lay->addWidget(DBGrid1, 1);
    resize(900, 600);
    // An empty result, whether nothing was stored or the text was not Base64, leaves the 900×600
    // size set just above.
    const QByteArray yer = QByteArray::fromBase64(ReadSetting(QString(), objectName(), kYer, StoreRegistry).toLatin1());
    if (!yer.isEmpty())
        restoreGeometry(yer);

    // Writing statements run only once the code typed with Ctrl opens them.
    BtnSorguCalistir->setEnabled(false);
    // Installed on the application, so the filter receives key presses for every object before the
    // target control handles them. eventFilter keeps only those of this window.
    qApp->installEventFilter(this);
    connect(BtnSorguAc, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnSorguAcClick));
    connect(BtnSorguCalistir, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnSorguCalistirClick));
    connect(BtnOnayla, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnOnaylaClick));
    connect(BtnGeriAl, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnGeriAlClick));
    connect(BtnYukle, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnYukleClick));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnSaklaClick));
    connect(BtnRaporSakla, &QPushButton::clicked, this, Guarded(this, &TFormSQL::BtnRaporSaklaClick));
    // Besides setting the text, durumGoster disables "İşlemi Onayla" and "İşlemi Geri Al" here,
    // because no transaction is open yet.
    durumGoster(m_kapi->islemHemenBiter()
                    ? S("Sorgu Aç yalnızca okur. Sorgu Çalıştır değişiklikleri yapar, kaç satır değiştiğini "
                        "söyler ve hemen onayınızı sorar: onaylanmayan değişiklik geri alınır.")
                    : S("Sorgu Aç yalnızca okur. Sorgu Çalıştır değişiklikleri bir işlem içinde yapar; "
                        "İşlemi Onayla ile kalıcı olur, İşlemi Geri Al ile geri alınır."));
}

TFormSQL::~TFormSQL() = default;

void TFormSQL::durumGoster(const QString& metin)
{
    // Tests m_kapi for null first. An open transaction enables both buttons and adds a warning
    // line above the given text.
    const bool acik = m_kapi && m_kapi->islemAcik();
    BtnOnayla->setEnabled(acik);
    BtnGeriAl->setEnabled(acik);
    LblDurum->setText(acik ? S("Açık işlem var: değişiklikler onaylanana kadar kalıcı değildir.\n") + metin : metin);
}

void TFormSQL::BtnSorguAcClick()
{
    // sorguAc runs before the model is cleared, so when it throws (empty text, a refused write, a
    // database error) the grid keeps its previous rows.
    Guard([&] {
        WaitCursor wait;
        const TSorguSonucu s = m_kapi->sorguAc(Memo1->toPlainText());
        SiralamayiBirak(DBGrid1);
        m_model->clear();
        m_model->setHorizontalHeaderLabels(s.kolonlar);
        for (const QVariantList& satir : s.satirlar) {
            QList<QStandardItem*> hucreler;
            for (const QVariant& v : satir)
                hucreler << new QStandardItem(hucreMetni(v));
            m_model->appendRow(hucreler);
        }
        DBGrid1->resizeColumnsToContents();
        // sorguAc stops at kAzamiSatir (10000) rows. A longer result reports "İlk 10000 satır"
        // instead of the row count.
        durumGoster(s.kesildi ? S("İlk %1 satır gösteriliyor.").arg(TSqlKapisi::kAzamiSatir)
                              : S("%1 satır").arg(s.satirlar.size()));
    });
}

bool TFormSQL::eventFilter(QObject* obj, QEvent* e)
{
    // Once the code has been typed, keys are no longer examined.
    if (e->type() == QEvent::KeyPress && !m_kilit.acik()) {
        // A key is counted once, as it reaches the control that has the focus
        // (or the window), not again as it passes on to the parents.
        auto* w = qobject_cast<QWidget*>(obj);
        // The filter is application-wide, so w->window() == this drops keys typed in other
        // windows.
        if (w && w->window() == this && w == (focusWidget() ? focusWidget() : this)) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (m_kilit.tus(k->key(), k->modifiers()))
                BtnSorguCalistir->setEnabled(true);
        }
    }
    // The event is always passed on; the filter never consumes a key.
    return DuzenlemeDiyalogu::eventFilter(obj, e);
}

void TFormSQL::BtnSorguCalistirClick()
{
    // Keeps a direct call to the slot from running writes while the button is still locked.
    if (!m_kilit.acik())
        return;
    int n = 0;
    // ok is false when calistir threw; n then stays 0.
    const bool ok = Guard([&] {
        WaitCursor wait;
        n = m_kapi->calistir(Memo1->toPlainText());
    });
    if (m_kapi->islemAcik() && m_kapi->islemHemenBiter()) {
        // Example: three statements where the first changes 4 rows and the second fails.
        // islemdeCalisan is 1, so the question reports the 4 rows from islemdeDegisen instead of
        // rolling back silently.
        if (!ok && m_kapi->islemdeCalisan() == 0) {
            // Nothing ran before the failing statement: nothing to confirm.
            m_kapi->geriAl();
            durumGoster(S("Komut çalışmadı; değişiklik yapılmadı."));
            return;
        }
        hemenBitir(ok ? S("%1 satır değişti. Onaylıyor musunuz?").arg(n)
                      : S("Komut çalışmadı; önceki komutlar %1 satırı değiştirdi. Onaylıyor musunuz?")
                            .arg(m_kapi->islemdeDegisen()));
        return;
    }
    // On other backends the transaction stays open after success or failure. durumGoster then adds
    // its warning line and enables both buttons.
    durumGoster(ok ? S("%1 satır değişti.").arg(n) : S("Komut çalışmadı; önceki komutlar açık işlemde duruyor."));
}

// Yes commits through BtnOnaylaClick; any other answer rolls back through BtnGeriAlClick.
void TFormSQL::hemenBitir(const QString& soru)
{
    // The database's write lock is held from the first change to the end of
    // the transaction: the question comes at once and the answer ends it.
    if (AskYesNo(soru, MsgNo))
        BtnOnaylaClick();
    else
        BtnGeriAlClick();
}

void TFormSQL::BtnOnaylaClick()
{
    // onayla acts only when a transaction is open. The status text changes only when Guard reports
    // success.
    if (Guard([&] { WaitCursor wait; m_kapi->onayla(); }))
        durumGoster(S("Değişiklikler kaydedildi."));
}

void TFormSQL::BtnGeriAlClick()
{
    if (Guard([&] { WaitCursor wait; m_kapi->geriAl(); }))
        durumGoster(S("Değişiklikler geri alındı."));
}

void TFormSQL::BtnYukleClick()
{
    const QString dosya = Messages().askOpenFile(S("Sorgu Yükle"),
                                                 S("SQL Dosyası (*.sql);;Text Dosya (*.txt);;Tüm Dosyalar (*)"));
    // An empty name means the dialog was cancelled.
    if (dosya.isEmpty())
        return;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowError(S("Dosya okunamadı: %1").arg(dosya));
        return;
    }
    // Read as UTF-8 to match BtnSaklaClick, and it replaces the memo's whole text.
    Memo1->setPlainText(QString::fromUtf8(f.readAll()));
}

void TFormSQL::BtnSaklaClick()
{
    QString dosya = Messages().askSaveFile(S("Sorgu Sakla"), S("SQL Dosyası (*.sql)"), S("sqlcumle.sql"));
    if (dosya.isEmpty())
        return;
    // A name without a dot gets the extension: "sorgu" becomes "sorgu.sql", while "sorgu.txt" is
    // kept as is.
    if (!dosya.contains(QLatin1Char('.')))
        dosya += S(".sql");
    QFile f(dosya);
    // A failed open or a write returning -1 shows the error. Success shows nothing.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(Memo1->toPlainText().toUtf8()) < 0) {
        ShowError(S("Dosya yazılamadı: %1").arg(dosya));
        return;
    }
}

void TFormSQL::BtnRaporSaklaClick()
{
    // The table holds the rows the grid shows: the statement "Sorgu Aç" ran,
    // whatever the memo holds now.
    const QString sorgu = m_kapi->acikSorgu();
    if (sorgu.trimmed().isEmpty()) {
        ShowError(S("Saklanacak sonuç yok: önce Sorgu Aç ile bir sorgu açınız."));
        return;
    }
    // nullopt means the user cancelled.
    const std::optional<QString> ad = Messages().askText(S("SQL"), S("Dosya adı ?"), S("rapor001"));
    if (!ad)
        return;
    QString hata;
    const bool ok = Guard([&] {
        WaitCursor wait;
        // raporuSakla returns a message for an unusable or taken name without throwing, so ok is
        // true while hata is set. A database error throws instead, and ok is false.
        hata = m_kapi->raporuSakla(*ad, sorgu);
    });
    // A refused name returns before any statement runs, so no transaction opens; this branch is
    // skipped and the message is shown below.
    if (m_kapi->islemAcik() && m_kapi->islemHemenBiter()) {
        // Nothing else is ever left open here: a table that was not made
        // leaves nothing to confirm.
        if (ok)
            hemenBitir(S("%1 tablosu yazıldı. Onaylıyor musunuz?").arg(ad->trimmed().toUpper()));
        else
            m_kapi->geriAl();
        return;
    }
    // On PostgreSQL, CREATE TABLE joins the open transaction, so the status gets the
    // open-transaction warning.
    if (!hata.isEmpty())
        ShowError(hata);
    else if (ok)
        durumGoster(S("%1 tablosu yazıldı.").arg(ad->trimmed().toUpper()));
}

// Always returns true, so closing is never refused.
bool TFormSQL::kapanisSorusu()
{
    // An open transaction is rolled back first; the user is told afterwards.
    if (m_kapi && m_kapi->islemAcik()) {
        m_kapi->geriAl();
        ShowInfo(S("Onaylanmamış değişiklikler geri alındı."));
    }
    // The window opens where it is left.
    WriteSetting(QString(), objectName(), kYer, QString::fromLatin1(saveGeometry().toBase64()), StoreRegistry);
    return true;
}

} // namespace tornaly
