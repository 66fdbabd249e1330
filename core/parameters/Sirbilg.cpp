/*
 * A dialog that edits the company record: one text field per FIRKIM column listed in kSatirlar, a
 * synchronisation check box that only its pop-up menu or shortcuts switch, and a logo preview with
 * load and clear buttons. The constructor loads the row and the logo, remembers each field's text
 * as loaded and notes whether FIRKIM has a row at all. Loading or clearing a logo only records a
 * pending change in m_logo. BtnSaklaClick sends the changed fields, the ACE flag and that pending
 * logo to FirmaBilgileriKaydet, then closes the dialog.
 */
#include "parameters/Sirbilg.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace tornaly {

namespace {

using text::S;

// One text field: its FIRKIM column, its row label (empty for an unlabelled row) and its maximum
// length in characters.
struct Satir {
    const char* kolon;
    const char* baslik;
    int uzunluk;
};

// The rows appear on the form in this order. Each column must also be among FirmaBilgiKolonlari,
// or its field always opens empty.
const Satir kSatirlar[] = {
    {"EADI", "ŞİRKET ADI", 35},
    {"OZEL1", "", 50},
    {"ADI", "ŞİRKET SAHİBİNİN ADI SOYADI", 36},
    {"MESULAD", "MESUL MÜDÜR  ADI SOYADI", 36},
    {"ADR1", "ŞİRKET ADRESİ", 45},
    {"ADR2", "", 45},
    {"ADR3", "SEMT/İLÇE/İl", 45},
    {"VERGINO", "VERGİ NO", 17},
    {"VERGIDAIRE", "VERGİ DAİRESİ", 25},
    {"TLF", "TELEFON 1", 25},
    {"TLF2", "TELEFON 2", 25},
    {"FAX", "FAKS", 25},
    {"MAIL", "EMAIL", 100},
    {"WEB", "WEB", 100},
    {"XXX", "TAV. Vergi Dairesi İli", 25},
    {"URET_BKOD", "ÜRETİCİ BAYİ KODU", 22},
    {"DIST_BKOD", "DİSTRİBÜTÖR  BAYİ KODU", 22},
    {"TED_BKOD", "TEDARİKÇİ BAYİ KODU", 22},
    {"DIST_CKOD", "DİSTRİBÜTÖR KODU", 22},
    {"TED_CKOD", "TEDARİKÇİ KODU", 22},
};

} // namespace

TEczBilgiForm::TEczBilgiForm(SessionContext& ctx, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("EczBilgiForm"));
    setWindowTitle(S("ŞİRKET BİLGİLERİ"));
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (const Satir& s : kSatirlar) {
        auto* e = new QLineEdit(this);
        // The object name is "DBEdit" plus the column, for example "DBEditVERGINO", so each field
        // can be found by name.
        e->setObjectName(S("DBEdit") + S(s.kolon));
        e->setMaxLength(s.uzunluk);
        m_alanlar.insert(S(s.kolon), e);
        form->addRow(S(s.baslik), e);
    }
    DBCheckBoxACE = new QCheckBox(S("SENKRONİZASYON YAP"), this);
    DBCheckBoxACE->setObjectName(S("DBCheckBoxACE"));
    // Read-only: a click does not tick it, only its pop-up menu switches it.
    DBCheckBoxACE->installEventFilter(this);
    // With no focus the box also cannot be toggled from the keyboard, so the filter and this
    // setting together leave only the menu actions.
    DBCheckBoxACE->setFocusPolicy(Qt::NoFocus);
    form->addRow(QString(), DBCheckBoxACE);

    // The switch for sending data to the central server: the box's pop-up
    // menu, whose keys work on the whole window.
    auto* sync = new QAction(S("sync"), this);
    sync->setObjectName(S("sync"));
    sync->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F12));
    auto* nonSync = new QAction(S("non sync"), this);
    nonSync->setObjectName(S("nonsync"));
    nonSync->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12));
    DBCheckBoxACE->addActions({sync, nonSync});
    // The menu shares its actions with the box, so the shortcuts and the menu items run the same
    // slots.
    PopupACE = new QMenu(DBCheckBoxACE);
    PopupACE->setObjectName(S("PopupACE"));
    PopupACE->addActions({sync, nonSync});
    // CustomContextMenu makes Qt emit customContextMenuRequested with a position inside the box.
    // The lambda maps that position to the screen for popup.
    DBCheckBoxACE->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBCheckBoxACE, &QWidget::customContextMenuRequested, this, // unguarded: ui only
            [this](const QPoint& p) { PopupACE->popup(DBCheckBoxACE->mapToGlobal(p)); });
    connect(sync, &QAction::triggered, this, Guarded(this, &TEczBilgiForm::syncClick));
    connect(nonSync, &QAction::triggered, this, Guarded(this, &TEczBilgiForm::nonSyncClick));

    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(S("DBImage1"));
    // The preview has a fixed size, and logoGoster scales every picture into it.
    DBImage1->setFixedSize(220, 160);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    DBImage1->setAlignment(Qt::AlignCenter);
    BtnYukle = new QPushButton(S("Yükle"), this);
    BtnYukle->setObjectName(S("BtnYukle"));
    BtnTemizle = new QPushButton(S("Temizle"), this);
    BtnTemizle->setObjectName(S("BtnTemizle"));
    auto* logo = new QVBoxLayout;
    logo->addWidget(new QLabel(S("Firma Logosu"), this));
    logo->addWidget(DBImage1);
    auto* logoBtn = new QHBoxLayout;
    logoBtn->addWidget(BtnYukle);
    logoBtn->addWidget(BtnTemizle);
    logo->addLayout(logoBtn);
    logo->addStretch();

    BtnSakla = new QPushButton(S("&Sakla"), this);
    BtnSakla->setObjectName(S("BtnSakla"));
    BtnVazgec = new QPushButton(S("&Vazgeç"), this);
    BtnVazgec->setObjectName(S("BtnVazgec"));
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(BtnSakla);
    butonlar->addWidget(BtnVazgec);

    auto* ust = new QHBoxLayout;
    ust->addLayout(form, 1);
    ust->addLayout(logo);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addLayout(butonlar);
    resize(760, 600);

    connect(BtnYukle, &QPushButton::clicked, this, Guarded(this, &TEczBilgiForm::BtnYukleClick));
    connect(BtnTemizle, &QPushButton::clicked, this, Guarded(this, &TEczBilgiForm::BtnTemizleClick));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TEczBilgiForm::BtnSaklaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded(this, &TEczBilgiForm::BtnVazgecClick));

    // With no FIRKIM row, every value is null and toString turns it into an empty text.
    const QVariantMap firkim = FirmaBilgileriOku(m_db);
    {
        Query say(m_db, S("SELECT COUNT(*) AS ADET FROM FIRKIM"));
        say.exec();
        // When the table has no row, BtnSaklaClick writes every field, so the inserted row gets
        // all columns and not just the edited ones.
        m_kayitVar = say.next() && say.integer(S("ADET")) > 0;
    }
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        it.value()->setText(firkim.value(it.key()).toString());
        // The text is recorded from text() after the field has applied its length limit. An
        // untouched field therefore compares equal at save even when the stored value was longer.
        m_yuklenen.insert(it.key(), it.value()->text());
    }
    // Only the exact text "1" ticks the box. Null, "0" or any other value leaves it unticked.
    DBCheckBoxACE->setChecked(firkim.value(S("ACE")).toString() == QLatin1String("1"));
    // m_logo stays empty here, so saving without touching the logo leaves the stored picture as it
    // is.
    logoGoster(FirmaLogosuOku(m_db));
}

bool TEczBilgiForm::eventFilter(QObject* o, QEvent* e)
{
    // Only left-button presses, releases and double clicks are swallowed. The right button still
    // reaches the box and opens its menu.
    if (o == DBCheckBoxACE) {
        const QEvent::Type t = e->type();
        if ((t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
            && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            return true;
    }
    return KartDiyalogu::eventFilter(o, e);
}

void TEczBilgiForm::logoGoster(const QByteArray& resim)
{
    QPixmap p;
    // An empty or unreadable picture clears the label instead of leaving the previous one.
    // KeepAspectRatio fits the picture into 220×160: a 440×160 picture shows as 220×80.
    if (!resim.isEmpty() && p.loadFromData(resim))
        DBImage1->setPixmap(p.scaled(DBImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        DBImage1->clear();
}

void TEczBilgiForm::BtnYukleClick()
{
    const QString dosya = Messages().askOpenFile(S("Firma Logosu"),
                                                 S("Resim Dosyası (*.gif *.jpg *.jpeg *.png *.bmp)"));
    // A cancelled file dialog gives an empty name and changes nothing.
    if (dosya.isEmpty())
        return;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly)) {
        ShowError(S("Resim dosyası okunamadı: %1").arg(dosya));
        return;
    }
    const QByteArray resim = f.readAll();
    QPixmap p;
    // The bytes must load as a picture before they become the pending logo. The file's own bytes
    // are saved, not the scaled preview.
    if (!p.loadFromData(resim)) {
        ShowError(S("Seçilen dosya bir resim değil."));
        return;
    }
    m_logo = resim;
    logoGoster(resim);
}

void TEczBilgiForm::BtnTemizleClick()
{
    // An empty array rather than nullopt: at save, FirmaBilgileriKaydet empties the stored
    // picture.
    m_logo = QByteArray();
    logoGoster({});
}

void TEczBilgiForm::BtnSaklaClick()
{
    Guard([&] {
        WaitCursor wait;
        QVariantMap firkim;
        for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
            if (!m_kayitVar || it.value()->text() != m_yuklenen.value(it.key()))
                firkim.insert(it.key(), it.value()->text().trimmed());
        // ACE is written on every save, changed or not, as "1" or "0".
        firkim.insert(S("ACE"), DBCheckBoxACE->isChecked() ? S("1") : S("0"));
        FirmaBilgileriKaydet(m_db, firkim, m_logo);
        // accept is the last step, so the dialog closes only when the save returns without
        // throwing.
        accept();
    });
}

void TEczBilgiForm::BtnVazgecClick() { reject(); }

void TEczBilgiForm::syncClick()
{
    // An already ticked box asks nothing. nonSyncClick asks even when the box is unticked.
    if (DBCheckBoxACE->isChecked())
        return;
    // Only Yes ticks the box; No and Cancel leave it as it was.
    if (AskYesNoCancel(S("Merkeze Veri Gönderme Firması Olarak Ayarlamak istiyor musunuz?")) == MsgYes)
        DBCheckBoxACE->setChecked(true);
}

void TEczBilgiForm::nonSyncClick()
{
    if (AskYesNoCancel(S("Merkeze Veri Göndermeyi iptal etmek İstiyor musunuz?")) == MsgYes)
        DBCheckBoxACE->setChecked(false);
}

} // namespace tornaly
